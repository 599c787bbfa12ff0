/*
 * Builds the flight mode templates by name and checks the fields they arrive with, without flying
 * them. The scene test looks up six scene definitions, then takes the two fixed flights and
 * follows their map to its route collection and to a route at the starting city. The shooter test
 * reads the cockpit, blinder and spawner settings. Registration comes first in both tests, because
 * the scenes and templates are looked up by name.
 */
#include "Content/Templates/FlightModeTemplates.h"

#include "Content/RegisterContent.h"
#include "Engine/Data/Resources.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Data/RouteCollection.h"
#include "Source/System/Shooter/ShootableSpawner.h"
#include "Source/System/Shooter/ShooterGameMode.h"
#include "Source/System/TestFlightGameMode.h"
#include "Source/System/TutorialGameMode.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace Content::Templates;

/// The mode of a template, built on an object of its own.
template <class Mode>
Engine::Ref<Mode> Built(const char* name) {
    // A missing template is reported here with its name and gives an empty Ref, so callers assert
    // on the result before they read its fields.
    const Engine::Template* found = Engine::TemplateLibrary::Find(name);
    if (found == nullptr) {
        ADD_FAILURE() << name << " is not registered";
        return {};
    }
    return Engine::Instantiate(*found)->GetComponent<Mode>();
}

// Callers compare the result with EXPECT_EQ, which compares pointers: the template has to hold the
// very profile that loading by name returns, not an equal copy.
std::shared_ptr<Source::Data::WeatherProfile> Weather(const char* name) {
    auto profile = Engine::Resources::Load<Source::Data::WeatherProfile>(name);
    EXPECT_NE(profile, nullptr) << name;
    return profile;
}

// The ASSERT macros need a void function, and they leave only this helper: after a null map the
// calling test still runs its remaining checks.
void ExpectARouteAtTheStartingCity(const std::shared_ptr<Source::Data::MapData>& map) {
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->RouteCollection(), nullptr);
    EXPECT_NE(map->RouteCollection()->GetFirstRouteWithCity(map->StartingCity()), nullptr)
        << map->MapId() << " has no route at its starting city";
}

TEST(FlightModeTemplates, EveryFlightSceneHasItsModeAndTheFixedFlightsAMapWithARouteAtItsStartingCity) {
    Content::RegisterContent();
    Tests::HeadlessEngine engine;
    for (const char* scene : {"TransporterGameMode", "FreeFlightMode", "TestTicketFlight", "Tutorial",
                              "LandingChallenge", "ShooterGameMode"}) {
        EXPECT_NE(Engine::SceneManager::FindDefinition(scene), nullptr) << scene;
    }
    const auto test = Built<Source::System::TestFlightGameMode>(TestFlightGameModeTemplate);
    ASSERT_TRUE(test);
    ExpectARouteAtTheStartingCity(test->testFlightMap);
    EXPECT_EQ(test->testFlightWeatherProfile, Weather("Weather/ClearBreeze"));

    const auto tutorial = Built<Source::System::TutorialGameMode>(TutorialGameModeTemplate);
    ASSERT_TRUE(tutorial);
    ExpectARouteAtTheStartingCity(tutorial->tutorialMap);
    EXPECT_EQ(tutorial->tutorialWeatherProfile, Weather("Weather/ClearCalm"));
    EXPECT_EQ(tutorial->tutorialHandler.GetName(), Source::Tutorial::TutorialRunnerTemplate);
}

// The shooter's own cockpits, its fade, and balloons three times as often as hoops.
TEST(FlightModeTemplates, TheShooterFliesItsOwnCockpitsAndPlacesBalloonsAndHoops) {
    Content::RegisterContent();
    Tests::HeadlessEngine engine;
    const auto shooter = Built<Source::System::Shooter::ShooterGameMode>(ShooterGameModeTemplate);
    ASSERT_TRUE(shooter);
    EXPECT_TRUE(shooter->overrideCockpits);
    EXPECT_EQ(shooter->shooterCockpitLandscape.GetName(), "ShooterCockpitLandscape");
    EXPECT_EQ(shooter->shooterCockpitPortrait.GetName(), "ShooterCockpitPortrait");
    EXPECT_EQ(shooter->onDemandBlinderTemplate.GetName(), "OnDemandBlinder");
    ASSERT_TRUE(shooter->shootableSpawner);
    const auto& objectives = shooter->shootableSpawner->objectives;
    // Stops the test on a wrong count, since the lines below index both entries.
    ASSERT_EQ(objectives.size(), 2u);
    EXPECT_EQ(objectives[0].objective.GetName(), "Balloon");
    EXPECT_EQ(objectives[0].weight, 3);
    EXPECT_EQ(objectives[1].objective.GetName(), "Hoop");
    EXPECT_EQ(objectives[1].weight, 1);
}

} // namespace
