/*
 * Runs the debriefing of one flight scene twice, with a score and route and without either, and
 * checks the percentage, the stars and the arrival name. The panel is built by hand from two
 * labels and a star object, then filled by a single DoDebriefing call that reads the flight from
 * the scene.
 */
#include "Engine/Scene/Template.h"
#include "Engine/Ui/UiFactory.h"
#include "Source/Ui/PostFlight/TransportBriefingPanel.h"
#include "Source/Ui/Stars/StaticFlightStarProgress.h"
#include "tests/Source/System/FlightSceneFixture.h"

#include <gtest/gtest.h>

namespace {

using Source::Ui::PostFlight::TransportBriefingPanel;

// Free, test and tutorial flights may end without a score and without a route.
TEST(TransportBriefing, AFlightWithoutScoreOrDirectionShowsZeroPercentNoStarsAndNoArrival) {
    for (const bool scored : {true, false}) {
        SCOPED_TRACE(scored ? "scored, with a route" : "no score, no route");
        Tests::FlightScene scene([scored](Tests::TestFlightMode& mode) {
            mode.scored = scored;
            // Set in both runs, so "0 %" without a score shows that the quality was ignored, not
            // that it was zero.
            mode.quality = 87.5f;
        });
        if (!scored) {
            // The route is held by the map manager and by the flight, so both are cleared.
            scene.Mode().MapManager()->SetSelectedRoute(nullptr);
            scene.Mode().Flight().SetRoute({}, nullptr);
        }
        const auto object =
            scene.Mode().GetWorld()->SpawnActor(Engine::Template("Briefing", [](Engine::SceneObject& root) {
                auto briefing = root.AddComponent<TransportBriefingPanel>();
                briefing->fuelLeftStatus = Engine::UiFactory::CreateLabel(root, "Score", "");
                briefing->targetAirportName = Engine::UiFactory::CreateLabel(root, "Arrival", "");
                // The stars get an object of their own, so hiding them leaves the labels visible.
                auto stars = Engine::SceneObject::Create("Stars", Engine::Ref<Engine::SceneObject>(root));
                briefing->flightStarProgress = stars->AddComponent<Source::Ui::Stars::StaticFlightStarProgress>();
            }));
        const auto briefing = object->GetComponent<TransportBriefingPanel>();
        briefing->DoDebriefing(0, 0, 0, false, Source::Tasks::DailyTaskResults::NoResults());
        EXPECT_EQ(briefing->fuelLeftStatus->GetText(), scored ? "88 %" : "0 %") << "87.5 rounds to even";
        EXPECT_EQ(briefing->flightStarProgress->GetSceneObject().IsActiveSelf(), scored);
        EXPECT_EQ(briefing->targetAirportName->GetText(), scored ? "Corfu" : "");
    }
}

} // namespace
