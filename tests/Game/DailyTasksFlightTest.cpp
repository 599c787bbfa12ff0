// The daily tasks in a route flight: every kind of condition judged over one flight held still on the apron (a script
// of flight events and readouts set by the test, then the flight's end asks the condition), and the briefing of a
// flight that completed one.

#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Nbt/NbtCompound.h"
#include "Engine/Render/VirtualCamera.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/World.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/Instruments/CameraZoomControls.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Data/AircraftData.h"
#include "Source/Environment/Calendar.h"
#include "Source/Flight/FlightQuality.h"
#include "Source/Tasks/DailyTaskSubSystem.h"
#include "Source/Tasks/DailyTasksDescriptor.h"
#include "Source/Tasks/Evaluators/AlwaysTrueEvaluator.h"
#include "Source/Tasks/Evaluators/EngineTypeEvaluatorEvaluator.h"
#include "Source/Tasks/Evaluators/WeatherEvaluator.h"
#include "Source/Tools/SettingsStore.h"
#include "Source/Ui/InFlight/ComponentFailurePanel.h"
#include "Source/Ui/PostFlight/TransportBriefingPanel.h"
#include "tests/Game/DemoScript.h"
#include "tests/Game/FlightGame.h"
#include "tests/Game/MenuScene.h"
#include "tests/Game/SavedGame.h"
#include "tests/Source/Season/SeasonFixtures.h"
#include "tests/Source/System/GameModeDoubles.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"
#include "tests/Support/TempDataFolder.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

using Source::Aircrafts::Tracking::FlightStatus;
using namespace Source::Aircrafts::Tracking::Events;
using Enhancement = Source::Aircrafts::FlightEnhancements::Enhancement;

/// The flight as the conditions see it.
struct Flight {
    // The references are borrowed: a Flight must not outlive the game, mode and aircraft it was
    // built from.
    Tests::FlightGame& game;
    Source::System::TransporterGameMode& mode;
    Source::Aircrafts::VehicleController& aircraft;
    Engine::Vec2 apron; ///< where it stands held still

    // Read afresh for each event, so a touch-down sent after Climb(700) carries the raised
    // position, not the apron.
    Engine::Vec2 At() const { return aircraft.GetSceneObject().GetPosition(); }
    // The altitude is an absolute world height, not a climb above the apron; x stays where the
    // aircraft was parked.
    void Climb(float altitude) const { aircraft.GetSceneObject().SetPosition({apron.x, altitude}); }
    // Sends the event without moving the aircraft. A condition that reads the altitude needs Climb
    // as well.
    void TakeOff() const { TakeOffEvent(At()).Call(); }
    // The flag alone tells a landing at the arrival from one elsewhere; the aircraft's position is
    // the same in both.
    void TouchDown(bool atArrival) const { TouchDownEvent(At(), atArrival).Call(); }
    void Ticks(int frames = 6) const { game.engine.StepFrames(frames); }
    // Writes straight into the tracker and sends no event. A flag set this way stays set until
    // Reset takes it off again.
    void Flag(FlightStatus flag) const { aircraft.FlightTracker()->SetFlag(flag); }
    /// The engine fails, and its notice, which pauses the flight until it is read, is closed again.
    void Fail() const {
        aircraft.Bcm()->GetDamage()->ForceEngineFail();
        // A frame passes between the failure and the search for its notice. A notice left open
        // would hold the flight paused, and the next row would stop at the IsPaused assertion.
        Ticks(1);
        for (const auto& notice :
             Engine::SceneManager::FindObjectsOfType<Source::Ui::InFlight::ComponentFailurePanel>()) {
            notice->ClosePanel();
        }
    }
    void Zoom(bool zoomedIn) const {
        const auto zoom =
            aircraft.InstrumentCluster()->GetInstrument<Source::Aircrafts::Instruments::CameraZoomControls>();
        // The orthographic size is the extent of the view, so the smaller value is the closer one:
        // minZoom is zoomed in, maxZoom zoomed out.
        zoom->CameraHandle()->SetOrthographicSize(static_cast<float>(zoomedIn ? zoom->minZoom : zoom->maxZoom));
    }
    /// The state every row starts from: whole, on the ground, zoomed in, by day, nothing bought, a middling score.
    void Reset() const {
        // These are the three flags that the rows set through Flag. A row that sets another one
        // must have it added here, or it leaks into the rows after it.
        aircraft.FlightTracker()->UnsetFlag(FlightStatus::Crashed | FlightStatus::WaterLanded | FlightStatus::UsedLap);
        // Without the repair, the engine failed in "crash averse, a failure at the arrival" would
        // still be failed in "crash averse, nothing failed", which expects the opposite verdict.
        aircraft.Bcm()->GetDamage()->RepairEverything();
        aircraft.Bcm()->SetWingFlapStage(0);
        aircraft.GetSceneObject().SetPosition(apron);
        // Assigned as a whole because the rows use Toggle, whose result depends on what was bought
        // before.
        mode.FlightEnhancements().enhancements = Enhancement::None;
        mode.FlightQuality()->SetQuality(50);
        // The calendar is shared by the whole process, so the night set by one row would otherwise
        // last into the next.
        Source::Environment::Calendar::Shared().SetIsDayTime(true);
        Zoom(true);
    }
    /// A whole flight to the arrival.
    void Route() const {
        TakeOff();
        // Frames between the two events give a ticking condition something to watch while the
        // flight counts as airborne.
        Ticks();
        TouchDown(true);
    }
};

// One case of the table: the condition as JSON, the script flown under it and the verdict
// expected. The script runs between ResetEvaluator and Evaluate; tune runs before both.
struct Row {
    const char* name;
    const char* evaluator; ///< its JSON, "type" first
    std::function<void(const Flight&)> fly;
    bool passes;
    // Fills in what JSON written ahead cannot know, such as the drive type of the aircraft flown.
    // Left empty in most rows, so it is tested before it is called.
    std::function<void(Source::Tasks::DailyTaskEvaluator&, const Flight&)> tune = {};
};

TEST(DailyTaskEvaluators, EachKindJudgesTheFlightItWatched) {
    Tests::FlightGame game;
    auto mode = game.Fly();
    ASSERT_TRUE(mode);
    auto& aircraft = *mode->ActiveAircraft();
    aircraft.PauseSimulation(true); // held still: only the script's events come
    // The apron is captured once, after the pause, and Reset brings the aircraft back to this
    // point before every row.
    const Flight flight{game, *mode, aircraft, aircraft.GetSceneObject().GetPosition()};
    // Kept because Reset forces daytime on the shared calendar; the value is put back after the
    // last row.
    const bool dayBefore = Source::Environment::Calendar::Shared().IsDayTime();

    const Row rows[] = {
        {"always, a route", R"({"type": "AlwaysTrue", "mustTakeOff": true, "mustLandOnTargetAirport": true})",
         [](const Flight& f) { f.Route(); }, true},
        {"always, no take-off", R"({"type": "AlwaysTrue", "mustTakeOff": true})",
         [](const Flight& f) { f.TouchDown(true); }, false},
        {"always, landed outside the arrival", R"({"type": "AlwaysTrue", "mustLandOnTargetAirport": true})",
         [](const Flight& f) {
             // The take-off is sent although this row does not ask for one, which leaves the
             // landing place as the one thing wrong.
             f.TakeOff();
             f.TouchDown(false);
         },
         false},
        {"must crash, crashed", R"({"type": "AlwaysTrue", "crashAllowance": "MustCrash"})",
         [](const Flight& f) { f.Flag(FlightStatus::Crashed); }, true},
        {"must crash, whole", R"({"type": "AlwaysTrue", "crashAllowance": "MustCrash"})", [](const Flight&) {}, false},
        {"can crash, crashed", R"({"type": "AlwaysTrue", "crashAllowance": "CanCrash"})",
         [](const Flight& f) { f.Flag(FlightStatus::Crashed); }, true},
        {"cannot crash, crashed", R"({"type": "AlwaysTrue"})", [](const Flight& f) { f.Flag(FlightStatus::Crashed); },
         false},
        {"zoom, out only on the ground", R"({"type": "CameraZoom", "mustTakeOff": true})",
         [](const Flight& f) {
             // The camera goes out after Route's touch-down, and the ticks let the condition see
             // it. Zooming out on the ground must not spoil the flight.
             f.Route();
             f.Zoom(false);
             f.Ticks();
         },
         true},
        {"zoom, out after a second take-off", R"({"type": "CameraZoom", "mustTakeOff": true})",
         [](const Flight& f) {
             // A completed route comes first, so the second take-off has to start the watch again.
             f.Route();
             f.TakeOff();
             f.Zoom(false);
             f.Ticks();
             // Zoomed in again before landing: the verdict must come from what was seen in the
             // air, as the view at the end is a permitted one.
             f.Zoom(true);
             f.TouchDown(true);
         },
         false},
        {"upgrade none, none bought", R"({"type": "CockpitUpgrade"})", [](const Flight&) {}, true},
        {"upgrade none, one bought", R"({"type": "CockpitUpgrade"})",
         [](const Flight& f) { f.mode.FlightEnhancements().Toggle(Enhancement::WithGroundView); }, false},
        {"upgrade autopilot, bought", R"({"type": "CockpitUpgrade", "requiredEnhancements": ["WithAutoPilot"]})",
         [](const Flight& f) { f.mode.FlightEnhancements().Toggle(Enhancement::WithAutoPilot); }, true},
        {"crash averse, a failure at the arrival", R"({"type": "CrashAverse"})",
         [](const Flight& f) {
             // The same script as in "flawless landing, a failure" with the opposite verdict: this
             // kind wants something to have failed on the way to the arrival.
             f.Fail();
             f.TouchDown(true);
         },
         true},
        {"crash averse, nothing failed", R"({"type": "CrashAverse"})", [](const Flight& f) { f.TouchDown(true); },
         false},
        {"engine type, the flight's", R"({"type": "EngineType"})", [](const Flight&) {}, true,
         [](Source::Tasks::DailyTaskEvaluator& e, const Flight& f) {
             // A cast to a reference throws std::bad_cast if the JSON built another class, so a
             // wrong type mapping fails the test instead of passing unnoticed.
             dynamic_cast<Source::Tasks::EngineTypeEvaluatorEvaluator&>(e).driveType =
                 f.mode.ActiveAircraftData()->DriveType();
         }},
        {"engine type, another", R"({"type": "EngineType", "driveType": "None"})", [](const Flight&) {}, false},
        {"flawless landing, clean at the arrival", R"({"type": "FlawlessLanding"})",
         [](const Flight& f) { f.TouchDown(true); }, true},
        {"flawless landing, a failure", R"({"type": "FlawlessLanding"})",
         [](const Flight& f) {
             f.Fail();
             f.TouchDown(true);
         },
         false},
        {"flawless landing, clean elsewhere", R"({"type": "FlawlessLanding"})",
         [](const Flight& f) { f.TouchDown(false); }, false},
        {"flawless piloting, clean elsewhere", R"({"type": "FlawlessPiloting"})",
         [](const Flight& f) { f.TouchDown(false); }, true},
        {"quality 90 at 95", R"({"type": "FlightQuality", "transportTargetQuality": 90})",
         [](const Flight& f) { f.mode.FlightQuality()->SetQuality(95); }, true},
        {"quality 90 at 80", R"({"type": "FlightQuality", "transportTargetQuality": 90})",
         [](const Flight& f) { f.mode.FlightQuality()->SetQuality(80); }, false},
        {"quality of a landing challenge", R"({"type": "FlightQuality", "forLandingChallenge": true})",
         [](const Flight& f) { f.mode.FlightQuality()->SetQuality(100); }, false},
        {"altitude 600, on the ground",
         R"({"type": "HighAltitude", "targetAltitude": 600, "observer": {"tickGroup": "Tick", "startTickEnabled": true}})",
         [](const Flight& f) { f.Ticks(); }, false},
        {"altitude 600, above it",
         R"({"type": "HighAltitude", "targetAltitude": 600, "observer": {"tickGroup": "Tick", "startTickEnabled": true}})",
         [](const Flight& f) {
             // 700 lies above the target of 600. The row sends no take-off; its JSON starts the
             // observer's tick enabled, and the frames after the climb let it read the height.
             f.Climb(700);
             f.Ticks();
         },
         true},
        {"manual landing, by hand", R"({"type": "ManualLanding"})", [](const Flight&) {}, true},
        {"manual landing, autopilot", R"({"type": "ManualLanding"})",
         [](const Flight& f) { f.Flag(FlightStatus::UsedLap); }, false},
        {"no flaps, none", R"({"type": "NoFlaps", "observer": {"tickGroup": "Tick", "startTickEnabled": true}})",
         [](const Flight& f) { f.Ticks(); }, true},
        {"no flaps, flaps set", R"({"type": "NoFlaps", "observer": {"tickGroup": "Tick", "startTickEnabled": true}})",
         [](const Flight& f) {
             f.aircraft.Bcm()->SetWingFlapStage(1);
             f.Ticks(60);
         },
         false},
        {"no flip, turned", R"({"type": "NoFlip"})", [](const Flight&) { VehicleFlippedEvent(true).Call(); }, false},
        {"no flip, straight", R"({"type": "NoFlip"})", [](const Flight&) {}, true},
        {"no gear, gear down", R"({"type": "NoGearLanding"})", [](const Flight&) {}, false},
        {"night, at night", R"({"type": "TimeOfDay", "targetTimeOfDay": "Night"})",
         [](const Flight&) { Source::Environment::Calendar::Shared().SetIsDayTime(false); }, true},
        {"any time of day", R"({"type": "TimeOfDay", "targetTimeOfDay": "Any"})", [](const Flight&) {}, false},
        {"water landing, on water", R"({"type": "WaterLanding"})",
         [](const Flight& f) { f.Flag(FlightStatus::WaterLanded); }, true},
        {"water landing, on land", R"({"type": "WaterLanding"})", [](const Flight&) {}, false},
        {"weather, the flight's", R"({"type": "Weather"})", [](const Flight&) {}, true,
         [](Source::Tasks::DailyTaskEvaluator& e, const Flight& f) {
             // Copies the weather this flight happens to have, so the row holds whatever was
             // drawn. The last row leaves the target out and must fail.
             dynamic_cast<Source::Tasks::WeatherEvaluator&>(e).targetWeather = f.mode.WeatherInfo().profile;
         }},
        {"weather, none asked", R"({"type": "Weather"})", [](const Flight&) {}, false},
    };
    // Collects the distinct evaluator types, so several rows of one kind count once in the check
    // after the loop.
    std::set<std::string> kinds;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Comes before ResetEvaluator, so the return to the apron and the other changes are over
        // when the new condition starts watching.
        flight.Reset();
        const nlohmann::json authored = {{"taskTag", row.name}, {"evaluator", nlohmann::json::parse(row.evaluator)}};
        auto task = Engine::Object::Create<Source::Tasks::DailyTasksDescriptor>();
        task->Read(Engine::JsonReader(authored, "table"));
        kinds.insert(authored["evaluator"]["type"].get<std::string>());
        if (row.tune) {
            row.tune(*task->evaluator, flight);
        }
        ASSERT_FALSE(mode->GetWorld()->GetTickManager().IsPaused()) << "a ticking kind would watch nothing";
        // Tuning has to be finished by now and the script not yet begun: events sent before this
        // point are not part of the watched flight.
        task->ResetEvaluator(mode->GetWorld());
        row.fly(flight);
        EXPECT_EQ(task->Evaluate(), row.passes);
        // Ends this row's evaluator before the next row resets the aircraft and sends events of
        // its own.
        task->ClearEvaluator();
    }
    // Compares the distinct types in the table with the registered ones, so a newly registered
    // kind fails here until it gets a row.
    EXPECT_EQ(kinds.size(), Source::Tasks::DailyTasksDescriptor::EvaluatorTypes().size()) << "a row for every kind";
    flight.Reset();
    Source::Environment::Calendar::Shared().SetIsDayTime(dayBefore);
}

/// The board's set: the two content tasks that watch the aircraft itself, the altitude and the flaps.
void BoardTheAircraftWatchers(Source::Tasks::DailyTaskSubSystem& tasks) {
    // The matches are gathered apart because assigning to taskPool inside the loop would
    // invalidate its iteration.
    std::vector<std::shared_ptr<Source::Tasks::DailyTasksDescriptor>> watching;
    for (const auto& task : tasks.taskPool) {
        if (task->taskTag == "TASK HIGH ALTITUDE" || task->taskTag == "TASK NO FLAPS") {
            watching.push_back(task);
        }
    }
    tasks.taskPool = watching;
    // As many places as tasks in the pool, so both are on the board whatever the draw.
    tasks.maxTasks = 2;
    tasks.goldPassBonusTasks = 0;
    // Must come last, since the board is drawn from the pool and limits set above.
    tasks.RefreshDailyTaskData();
}

// The board begins its tasks as the flight scene starts, before the game mode spawns the aircraft: the tasks that
// watch the aircraft watch the one spawned after them.
TEST(DailyTasksFlight, TheBoardsTasksWatchTheAircraftSpawnedAfterThem) {
    Tests::FlightGame game;
    auto mode = game.FlyIn<Source::System::TransporterGameMode>(
        "TransporterGameMode", {}, 120, [](Source::System::BaseGameMode& menu) {
            // Runs on the menu's mode, so the board is already chosen when the flight scene
            // starts.
            BoardTheAircraftWatchers(*menu.GetWorld()->GetSubsystem<Source::Tasks::DailyTaskSubSystem>());
        });
    ASSERT_TRUE(mode);
    auto& aircraft = *mode->ActiveAircraft();
    aircraft.PauseSimulation(true);
    const Flight flight{game, *mode, aircraft, aircraft.GetSceneObject().GetPosition()};
    const auto tasks = mode->GetWorld()->GetSubsystem<Source::Tasks::DailyTaskSubSystem>();
    // The subsystem is looked up in the flight's world, so two active tasks show that the board
    // chosen in the menu came across.
    ASSERT_EQ(tasks->ActiveTasks().size(), 2u);

    flight.TakeOff();
    flight.Climb(700);
    aircraft.Bcm()->SetWingFlapStage(1);
    flight.Ticks(60);
    // Puts the aircraft back on the ground with its flaps in before the landing. The verdicts
    // below must therefore rest on what was watched during the 60 frames, not on the final state.
    flight.Reset();
    flight.TouchDown(true);
    for (const auto& task : tasks->ActiveTasks()) {
        SCOPED_TRACE(task->taskTag);
        // One comparison covers both tasks: the altitude task expects true, the flaps task false.
        EXPECT_EQ(task->Evaluate(), task->taskTag == "TASK HIGH ALTITUDE") << "700 m reached, the flaps set";
    }
}

/// Whether the save in the data folder marks the board's task `tag` paid; -1 when it holds no such task.
int SavedAwarded(const std::string& tag) {
    // Null is passed down the chain, so a missing save, task section or task all end in -1, which
    // stays distinct from 0 for unpaid.
    const auto saved = Tests::ReadSave();
    const auto data = saved ? saved->DailyTaskData() : nullptr;
    const auto tasks = data ? data->Get<Engine::NbtCompound>("taskData") : nullptr;
    const auto task = tasks ? tasks->Get<Engine::NbtCompound>(tag) : nullptr;
    return task ? task->GetInt("wasAwarded") : -1;
}

// The demo road's flight, flown from the cockpit to the briefing, puts its flaps out for the take-off: it does not
// pay the no-flaps task.
TEST(DailyTasksFlight, ARealFlightWithItsFlapsOutDoesNotPayTheNoFlapsTask) {
    ::setenv("TZ", "UTC", 1);
    Tests::TempDataFolder data;
    {
        // The same noon as the game's --clock below, so the saved board still belongs to the
        // current day when the game loads it.
        Tests::FrozenClock clock(Tests::Local(2026, 1, 10, 12));
        Tests::MenuScene menu(false);
        Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
        menu.Mode().SetAirlineName(std::string("Blue Horizon Air"));
        BoardTheAircraftWatchers(*menu.Mode().GetWorld()->GetSubsystem<Source::Tasks::DailyTaskSubSystem>());
        // Written to disk because the flight runs in a process of its own; the menu and its frozen
        // clock are gone by then.
        menu.Mode().SaveAndPersists();
    }
    // Zero rather than -1 proves that the task reached the save. The final 0 then means still on
    // the board and unpaid.
    ASSERT_EQ(SavedAwarded("TASK HIGH ALTITUDE"), 0);
    ASSERT_EQ(SavedAwarded("TASK NO FLAPS"), 0);
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the game opens it. The added quit line ends the run.
    std::ofstream(data / "flight.txt") << Tests::DemoFlight() << "6520 quit\n";
    EXPECT_EQ(
        Tests::RunSkyvora(data.Path(), {.frames = 12000,
                                        .extra = {"--seed", "7", "--clock", "2026-01-10T12:00", "--scene",
                                                  "TransporterGameMode", "--input", (data / "flight.txt").string()},
                                        .output = data / "out.txt"}),
        0)
        << Tests::TextOf(data / "out.txt");
    EXPECT_EQ(SavedAwarded("TASK NO FLAPS"), 0);
}

// artefacts/BriefingTaskCompleted.png: the briefing of a reached flight in a season whose task it completed, the task's
// line with its points; kept for a person to look at, not compared.
TEST(DailyTasksFlight, TheBriefingNamesTheCompletedTaskAndItsPoints) {
    Tests::FlightGame game(Tests::OffscreenOptions());
    auto mode = game.Fly();
    ASSERT_TRUE(mode);
    mode->SetSeasonPass(Engine::Object::Create<Tests::SeasonPassDouble>());
    auto tasks = mode->GetWorld()->GetSubsystem<Source::Tasks::DailyTaskSubSystem>();
    ASSERT_TRUE(tasks);
    auto task = Engine::Object::Create<Source::Tasks::DailyTasksDescriptor>();
    task->taskTag = "TASK FLAWLESS LANDING";
    task->reward = 40;
    task->randomWeight = 1;
    // The evaluator decides, not the tag: this one passes on the flags set below, with no landing
    // flown.
    task->evaluator = std::make_shared<Source::Tasks::AlwaysTrueEvaluator>();
    tasks->taskPool = {task};
    tasks->maxTasks = 1;
    tasks->RefreshDailyTaskData();
    // Stands in for a flown route and has to precede ExitAircraft, which ends the flight and leads
    // to the briefing.
    mode->ActiveAircraft()->FlightTracker()->SetFlag(FlightStatus::TookOff | FlightStatus::ReachedDestinationAirport |
                                                     FlightStatus::TouchedDown);
    mode->ExitAircraft();
    Tests::ScreenDriver driver(game.engine);
    driver.Step(30);
    // The review dialog need not be there. Exists is asked first, so Shows is not called for a
    // missing element; an open dialog is closed to keep it out of the picture.
    if (driver.Exists("InAppReviewer/ReviewDialog/Backdrop/LikeTheGame/CloseButton") &&
        driver.Shows("InAppReviewer/ReviewDialog/Backdrop/LikeTheGame/CloseButton")) {
        driver.Click("InAppReviewer/ReviewDialog/Backdrop/LikeTheGame/CloseButton");
    }
    driver.Step(60);
    EXPECT_EQ(driver.Text("TransportBriefingPanel/Task Completed"), "TASK 1 COMPLETED");
    // The 40 points given to the task above, shown with a plus sign.
    EXPECT_EQ(driver.Text("TransportBriefingPanel/Daily Task Reward"), "+40");
    EXPECT_TRUE(game.Screenshot("artefacts/BriefingTaskCompleted.png"));
}

} // namespace
