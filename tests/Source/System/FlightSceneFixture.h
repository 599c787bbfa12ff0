/*
 * Boots a small world around a flight mode whose flight facts are plain fields, so a test sets
 * them instead of flying. The FlightScene constructor installs the analytics double, builds the
 * aircraft, map and route, and hands the mode's template and the subsystems to the booted world.
 * It then selects the route and makes the late begin call. Tests drive the scene through Mode and
 * StepFrames, and the save counter is shared between mode and scene so it can be read once the
 * mode is gone.
 */
#pragma once

#include "Engine/Scene/Template.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Source/Analytics/IAnalyticsManager.h"
#include "Source/Data/AircraftData.h"
#include "Source/Environment/CloudMaker.h"
#include "Source/System/BoundsBreakHandler.h"
#include "Source/System/DebugConsole.h"
#include "Source/System/FlightGameModeBase.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/InFlight/ScreenBlinder.h"
#include "Source/Ui/PreFlight/AirportUi.h"
#include "tests/Ovreline/Support/BootedWorld.h"
#include "tests/Source/Analytics/AnalyticsDouble.h"
#include "tests/Source/Data/DataDoubles.h"
#include "tests/Source/System/GameModeDoubles.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataFolder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tests {

/// A flight mode whose aircraft is told by the test: where it is, how far out of bounds that is, and what its
/// tracker knows. It counts its own ends of flight and saves.
class TestFlightMode : public Source::System::FlightGameModeBase {
public:
    // Nothing caps the fraction: x −25 gives 0.25 and x −250 gives 2.5. The y of the position
    // plays no part.
    float OutOfBoundsFraction(Engine::Vec2 position) const override { return position.x >= 0 ? 0 : -position.x / 100; }
    std::optional<Engine::Vec2> ActiveAircraftPosition() const override { return position; }
    Source::Flight::FlightOutcome CurrentOutcome() const override { return outcome; }
    float FlightQualityValue() const override { return quality; }
    bool HasFlightQuality() const override { return scored; }
    void ForceLandAtTargetAirport() override {
        // Both flags are set before the exit, so code that reads CurrentOutcome while the aircraft
        // is leaving sees a finished flight.
        outcome.tookOff = outcome.reachedDestination = true;
        ExitAircraft();
    }
    void SaveAndPersists() override {
        ++*saves;
        FlightGameModeBase::SaveAndPersists();
    }

    /// x below 0 lies out of bounds: fraction 1 at x −100.
    Engine::Vec2 position{0, 50};
    Source::Flight::FlightOutcome outcome;
    float quality = 100;
    bool scored = true;
    int exits = 0;
    /// Outlives the mode, so a test reads the saves of its destruction.
    std::shared_ptr<int> saves = std::make_shared<int>(0);

protected:
    void OnExitAircraft() override {
        // The base call still follows, so counting does not replace the mode's own end of flight.
        ++exits;
        FlightGameModeBase::OnExitAircraft();
    }
};

/// A flight scene of a test mode with a Greek map (Zakynthos to Corfu selected), one aircraft of cash bonus
/// 1.1 and the mode's three templates, begun and late-begun.
class FlightScene {
public:
    explicit FlightScene(std::function<void(TestFlightMode&)> setUp = {}) {
        // Installed before the world boots, so a lookup of the analytics service during the boot
        // already finds the double.
        Source::Tools::ServiceInstance<Source::Analytics::IAnalyticsManager>::Install(analytics);
        auto library = Engine::Object::Create<Source::Data::AircraftLibrary>();
        auto aircraft = Engine::Object::Create<Source::Data::AircraftData>();
        aircraft->id = 1;
        aircraft->vehicleName = "Orvo S2";
        aircraft->progression = {{0, 0, 0, 0, 0, 2, 1.1f}};
        library->aircrafts.push_back(aircraft);
        auto maps = Engine::Object::Create<Source::Data::MapManager>();
        maps->maps = {MakeMap("Maps/MapGreece", "Greece", {"Zakynthos", "Corfu"})};
        maps->defaultMap = maps->maps[0];
        route = MakeRoute("route-1", maps->maps[0]->allCities[0], maps->maps[0]->allCities[1]);
        route->cashReward = 100;
        maps->maps[0]->routeCollection->routes.push_back(route);
        booted = std::make_unique<BootedWorld>(
            Ovreline::Core::ActorTemplate<Ovreline::Core::GameMode>(Engine::Template(
                "Test Flight Mode",
                [library, maps, setUp](Engine::SceneObject& root) {
                    auto mode = root.AddComponent<TestFlightMode>();
                    root.AddComponent<Source::System::BoundsBreakHandler>();
                    // The lambda holds its own references to library and maps, so both live as
                    // long as the template that may still build a mode from them.
                    mode->aircraftData = library;
                    mode->mapManager = maps;
                    mode->airportUiTemplate = Ovreline::Core::ActorTemplate<Source::Ui::PreFlight::AirportUi>(
                        Engine::Template("Airport Ui", [](Engine::SceneObject& ui) {
                            ui.AddComponent<Source::Ui::PreFlight::AirportUi>();
                        }));
                    mode->outOfBoundsBlinderTemplate =
                        Ovreline::Core::ActorTemplate<Source::Ui::InFlight::ScreenBlinder>(
                            Engine::Template("Out Of Bounds Blinder", [](Engine::SceneObject& cover) {
                                auto blinder = cover.AddComponent<Source::Ui::InFlight::ScreenBlinder>();
                                blinder->blinderPanel = cover.AddComponent<Engine::CanvasGroup>();
                            }));
                    mode->cloudMakerTemplate = Ovreline::Core::ActorTemplate<Source::Environment::CloudMaker>(
                        Engine::Template("Cloud Maker", [](Engine::SceneObject& maker) {
                            maker.AddComponent<Source::Environment::CloudMaker>();
                        }));
                    // Runs after the data and the three templates are assigned, so a test can
                    // replace any of them here. The check is needed because calling an empty
                    // std::function throws.
                    if (setUp) {
                        setUp(*mode);
                    }
                })),
            systems.All());
        // Shares the mode's own counter, so saves made during the boot are already in it.
        saves = Mode().saves;
        // The route has to be selected before LateBeginPlay, so that the late begin runs with a
        // route in place.
        Mode().MapManager()->SetSelectedRoute(route);
        Mode().LateBeginPlay();
    }
    // Runs before the members are destroyed, so the console is shut down while the world still
    // exists.
    ~FlightScene() { Source::System::DebugConsole::Shutdown(); }

    // Call this only while the mode lives; after EndScene read the scene's saves instead.
    TestFlightMode& Mode() const { return *booted->world->GetGameMode<TestFlightMode>(); }
    void StepFrames(int count) { booted->engine.StepFrames(count); }
    void EndScene() { Engine::DestroyImmediate(Mode().GetSceneObject()); }

    // Declared first, so the capture starts before the other members are made and lasts through
    // their teardown.
    LogCapture log;
    TempDataFolder data;
    GameSubsystems systems;
    std::shared_ptr<AnalyticsDouble> analytics = std::make_shared<AnalyticsDouble>();
    std::shared_ptr<Source::Data::RouteData> route;
    std::shared_ptr<int> saves;
    // Declared last, so the world is the first member destroyed, while the subsystems, data folder
    // and log are still there.
    std::unique_ptr<BootedWorld> booted;
};

} // namespace Tests
