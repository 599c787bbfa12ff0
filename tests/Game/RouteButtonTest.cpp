/*
 * Checks which of three faces a route button shows: locked, unlocked or completed. A table of
 * cases turns locks and best stars into a route, spawns a button from its template under the map's
 * state, and hands it the route through Setup. One frame later the visible parts, texts and, on
 * the unlocked face, the effect of a tap are compared with the case. A second test sets the three
 * faces side by side for a picture. Routes are filled in completely before Setup in both.
 */
#include "Content/Templates/Ui/RouteSelectorButtonScreen.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Data/InternationalRouteData.h"
#include "Source/Data/RouteData.h"
#include "Source/Data/RouteSaveStatus.h"
#include "Source/Ui/MainMenu/RouteSelectorButton.h"
#include "tests/Game/MenuRun.h"
#include "tests/Support/OffscreenOptions.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Source::Ui::MainMenu::RouteButtonState;
using Source::Ui::MainMenu::RouteSelectorButton;
using Tests::MenuRun;

// Counts enabled images whether or not the row itself is visible. The completed international case
// depends on this: it expects three filled stars in a row that is hidden.
int Filled(const Engine::Ref<Source::Ui::Stars::StarsFiller>& filler) {
    int count = 0;
    for (const auto& image : filler->filledStars) {
        count += image->IsEnabled() ? 1 : 0;
    }
    return count;
}

// Looks at the whole chain of parents, so a part that is switched on inside a hidden face counts
// as not shown.
bool Shown(const Engine::Component& component) {
    return component.GetSceneObject().IsActiveInHierarchy();
}

// Each case starts a menu run of its own with a pilot rating of 10, so a selected route or a saved
// best result cannot leak into the next case.
TEST(RouteSelectorButton, PicksItsFaceFromTheLocksAndTheBestStars) {
    struct Case {
        const char* name;
        bool international;
        int cpLockAboveHeld; // the collection-power lock, above what is held (0: no lock)
        int starLockAbovePilot;
        int bestStars; // -1: never flown
        RouteButtonState face;
        int filledStars;      // on the unlocked or completed face
        bool starsShown;      // the face's row of stars
        const char* lockIcon; // on the locked face: "star" or "cp"
    };
    // The last two plain results mark the boundary: three best stars complete a route, two leave
    // it unlocked with two stars filled.
    const Case cases[] = {
        {"no locks", false, -1, -1, -1, RouteButtonState::Unlocked, 0, true, ""},
        {"a star short", false, -1, 1, -1, RouteButtonState::Locked, 0, false, "star"},
        {"international, short of collection power", true, 1000, -1, -1, RouteButtonState::Locked, 0, false, "cp"},
        {"three best stars", false, -1, -1, 3, RouteButtonState::Completed, 3, true, ""},
        {"three best stars, international", true, -1, -1, 3, RouteButtonState::Completed, 3, false, ""},
        {"two best stars", false, -1, -1, 2, RouteButtonState::Unlocked, 2, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRun run([](Source::System::BaseGameMode& mode) { mode.SetPilotStarsRating(10); });
        auto& mode = run.Mode();
        auto route = c.international ? Engine::Object::Create<Source::Data::InternationalRouteData>()
                                     : Engine::Object::Create<Source::Data::RouteData>();
        // shared_from_this yields a pointer to a base type, hence the cast back to CityData. The
        // active city serves as both ends of the route, which spares the test a second city.
        auto city =
            std::dynamic_pointer_cast<Source::Data::CityData>(mode.MapManager()->ActiveCity()->shared_from_this());
        route->defaultDepartureCity = city;
        route->defaultArrivalCity = city;
        route->cashReward = 250;
        // Read from the running game rather than assumed, so the lock below stays above the
        // holding whatever a new game starts with.
        const int cpHeld = mode.GetEconomyHandler().GetAmount(Source::Tools::CurrencyType::CollectionPower);
        // A negative offset means no lock and gives 0. For the collection-power case, 1000 gives a
        // lock of exactly 1000 more than is held.
        route->cpLock = c.cpLockAboveHeld < 0 ? 0 : cpHeld + c.cpLockAboveHeld;
        // Measured against the rating of 10 set above: an offset of 1 asks for 11 stars, one more
        // than the pilot has.
        route->starLock = c.starLockAbovePilot < 0 ? 0 : 10 + c.starLockAbovePilot;
        // At -1 the save status is left untouched, so the button meets a route that was never
        // flown.
        if (c.bestStars >= 0) {
            route->SaveStatus()->routeSeen = true;
            route->SaveStatus()->UpdatePb(90, c.bestStars);
        }
        // The button comes from the real template and hangs under the map's own state object, so
        // its faces and their parts are wired as the template defines them.
        auto button = run.world->SpawnActor<RouteSelectorButton>(
            *Engine::TemplateLibrary::Find(Content::Templates::Ui::RouteSelectorButtonTemplate),
            run.driver.Find("MainMenuManager/FlightPlanSelectorState"));
        button->Setup(Engine::Ref<Source::Data::RouteData>(*route));
        run.driver.Step();

        EXPECT_EQ(button->CurrentFace(), c.face);
        auto locked = button->lockedButtonState.Cast<Source::Ui::MainMenu::RouteButtonLockedState>();
        auto unlocked = button->unlockedButtonState.Cast<Source::Ui::MainMenu::RouteButtonUnlockedState>();
        auto completed = button->routeCompletedButtonState.Cast<Source::Ui::MainMenu::RouteButtonCompletedState>();
        // All three faces are checked in every case, so a face left on beside the right one fails
        // as well.
        EXPECT_EQ(Shown(*locked), c.face == RouteButtonState::Locked);
        EXPECT_EQ(Shown(*unlocked), c.face == RouteButtonState::Unlocked);
        EXPECT_EQ(Shown(*completed), c.face == RouteButtonState::Completed);
        // Every face has its own international mark, and a mark inside a hidden face is not shown.
        // Joining the three with "or" therefore asks about the visible face without naming it.
        EXPECT_EQ(Shown(*unlocked->internationalRoute) || Shown(*locked->internationalRoute) ||
                      Shown(*completed->internationalRoute),
                  c.international);
        if (c.face == RouteButtonState::Locked) {
            EXPECT_FALSE(locked->routeButton->IsInteractable());
            EXPECT_EQ(Shown(*locked->starIcon), std::string(c.lockIcon) == "star");
            EXPECT_EQ(Shown(*locked->collectionPowerIcon), std::string(c.lockIcon) == "cp");
            const bool cp = std::string(c.lockIcon) == "cp";
            // The locked face shows held against required in the unit of its lock. For the star
            // lock that is 10 and 11; for collection power it is cpHeld and cpHeld + 1000.
            EXPECT_EQ(locked->collectedAmount->GetText(), std::to_string(cp ? cpHeld : 10));
            EXPECT_EQ(locked->requiredAmount->GetText(), std::to_string(cp ? route->cpLock : route->starLock));
        } else {
            // Only the unlocked and completed faces are read for stars, and each has a filler of
            // its own.
            auto filler = c.face == RouteButtonState::Unlocked ? unlocked->starsFiller : completed->acquiredStarsFiller;
            EXPECT_EQ(Filled(filler), c.filledStars);
            EXPECT_EQ(Shown(*filler), c.starsShown);
        }
        if (c.face == RouteButtonState::Unlocked) {
            EXPECT_EQ(unlocked->cashReward->GetText(), "250");
            // The tap goes to the centre of the visible face on screen, so it passes through the
            // same hit testing as a player's finger, and the map manager must then hold this very
            // route.
            run.driver.Click(*Engine::UiPath::Centre(unlocked->GetSceneObject()));
            EXPECT_EQ(mode.MapManager()->SelectedRoute().TryGet(), route.get()) << "a tap selects the route";
        }
    }
}

} // namespace

namespace {

/// Kept as an artefact for a person to look at (artefacts/RouteButtons.png beside the tests), not compared: the three
/// faces side by side over the map screen.
TEST(RouteSelectorButton, ScreenshotOfTheFaces) {
    MenuRun run([](Source::System::BaseGameMode& mode) { mode.SetPilotStarsRating(10); },
                Source::Ui::MainMenu::MainMenuState::FlightSelection, Tests::OffscreenOptions(), "MainMenu");
    auto city =
        std::dynamic_pointer_cast<Source::Data::CityData>(run.Mode().MapManager()->ActiveCity()->shared_from_this());
    // Holds shared ownership of the routes beyond the loop pass that made them, so they are still
    // alive when the frames below are drawn.
    std::vector<std::shared_ptr<Source::Data::RouteData>> routes;
    // Read together with the best stars below, by index: a lock of 12 against a rating of 10 gives
    // the locked face, two stars the unlocked one, three stars the completed one.
    const int starLocks[] = {12, 0, 0};
    const int best[] = {-1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        auto route = Engine::Object::Create<Source::Data::RouteData>();
        route->defaultDepartureCity = city;
        route->defaultArrivalCity = city;
        route->cashReward = 1250;
        route->starLock = starLocks[i];
        if (best[i] >= 0) {
            route->SaveStatus()->routeSeen = true;
            route->SaveStatus()->UpdatePb(90, best[i]);
        }
        auto button = run.world->SpawnActor<RouteSelectorButton>(
            *Engine::TemplateLibrary::Find(Content::Templates::Ui::RouteSelectorButtonTemplate),
            run.driver.Find("MainMenuManager/FlightPlanSelectorState"));
        // Spaces the buttons 360 units apart around the centre: x is -360, 0 and 360 for i = 0, 1
        // and 2. Without it they would lie on top of one another.
        Engine::RectTransform::Of(button->GetSceneObject())->SetAnchoredPosition({-360.0f + 360.0f * i, 0});
        button->Setup(Engine::Ref<Source::Data::RouteData>(*route));
        routes.push_back(route);
    }
    run.engine.StepFrames(2);
    // Drawing has to be on before the request, and the single frame after it is the one that must
    // write the picture.
    run.engine.Loop().SetHeadless(false);
    run.engine.Platform().RequestScreenshot("artefacts/RouteButtons.png");
    run.engine.StepFrames(1);
    EXPECT_EQ(run.engine.Platform().LastScreenshotWritten(), true);
}

} // namespace
