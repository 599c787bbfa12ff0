/*
 * Plays one complete session through pointer and key input alone: first-start screens, route and
 * aircraft choice, a flight from engine start to standstill, then back to the map with the reward.
 * Road supplies the waiting, screenshot and control-dragging helpers, and the test strings them
 * into a sequence in which each screen must appear before the next click. During the flight the
 * aircraft's own readings decide when to rotate, raise the flaps and ask for the landing.
 * Afterwards the save on disk and a second start on the same data folder must agree with what was
 * played.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/Screen.h"
#include "Engine/Ui/UiPath.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/WeightedRandom.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Instruments/AutoLandingControls.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/System/TransporterGameMode.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "tests/Game/MenuScene.h"
#include "tests/Game/SavedGame.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"
#include "tests/Support/TempDataFolder.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using Tests::ReadSave;

using Source::Aircrafts::Instruments::AutoLandingControls;
using Source::Tools::CurrencyType;
using Source::Ui::MainMenu::MainMenuState;

// Constants ending in a slash are prefixes to which a widget's name is appended; the others are
// complete paths.
constexpr const char* Privacy = "MainMenuManager/PrivacyPolicyState/Panel/";
constexpr const char* Naming = "MainMenuManager/AirlineRenameState/Panel/";
constexpr const char* Suggestion = "MainMenuManager/TutorialSuggestionState/Panel/";
constexpr const char* RoutePanel = "MainMenuManager/FlightPlanSelectorState/RouteButtonsPanel/";
constexpr const char* StarterTile =
    "MainMenuManager/States/AircraftSelectorState/AircraftScroll/Viewport/Content/Aircraft:1/UnlockedState";
constexpr const char* FlyButton = "MainMenuManager/UnlockedAircraftDetailPanel/Panel/FlyButton";
constexpr const char* HeaderName = "MainMenuManager/Header/AirlineName";
constexpr const char* HeaderCash = "MainMenuManager/Header/CashUpdater/AmountText";
constexpr const char* Flaps = "WingFlapsControls/Slider/Handle Slide Area";
constexpr const char* Yoke = "Yoke/Slider/Handle Slide Area";
constexpr const char* Exit = "AirportUi/Canvas/Standby/Exit Button/Exit";
constexpr const char* Briefing = "TransportBriefingPanel/Panel/";

// The real game on an empty data folder, drawn offscreen for the road's screenshots, driven only by the pointer
// and the keys.
class Road {
public:
    Road() : scene(false, Tests::OffscreenOptions()), driver(scene.engine) {}

    /// Steps until `done` holds, at most `seconds` of game time; whether it came.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        // Counts 60 frames to a second, so 20 seconds allow 1200 steps. The condition is asked
        // before each step, so one that already holds costs no frame. Frames that a condition
        // steps by itself are not counted against the limit.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (done()) {
                return true;
            }
            scene.engine.StepFrames(1);
        }
        // Asked once more, because the condition may have come true on the very last step.
        return done();
    }
    bool Ready(const std::string& path) {
        return StepUntil([&] { return driver.Shows(path); }, 20);
    }
    // Yields an empty reference while there is no world or a level is loading, so it can be polled
    // across a level change until the expected mode is in place.
    template <class T>
    Engine::Ref<T> Mode() const {
        auto world = Ovreline::Core::GameInstance::GetInstance()->GetWorld();
        return world && !Ovreline::Core::LevelManager::IsLoading() ? world->GetGameMode().Cast<T>() : Engine::Ref<T>();
    }
    void Shot(const std::string& name) {
        // Drawing is switched on for a single frame: the screenshot is requested first, the step
        // then renders it, and headless running resumes. Each shot therefore also advances the
        // game by one frame.
        scene.engine.Loop().SetHeadless(false);
        scene.engine.Platform().RequestScreenshot("artefacts/Road-" + name + ".png");
        scene.engine.StepFrames(1);
        scene.engine.Loop().SetHeadless(true);
        EXPECT_EQ(scene.engine.Platform().LastScreenshotWritten(), true) << name;
    }
    /// The yoke pulled (towards 0) or pushed (towards 1) from the middle and held for `frames`, then let go.
    void HoldYoke(float to, int frames) {
        // The press lands in the middle so that the drag starts from the neutral position; only
        // the vertical fraction changes afterwards.
        driver.Press(Yoke, {0.5f, 0.5f});
        driver.Move(Yoke, {0.5f, to});
        scene.engine.StepFrames(frames);
        driver.Release();
    }
    // Drags by way of the halfway point, so 1 to 0.667 passes through 0.8335. Callers give as
    // `from` the position where the previous move left the handle.
    void MoveFlaps(float from, float to) {
        driver.Press(Flaps, {0.5f, from});
        driver.Move(Flaps, {0.5f, (from + to) / 2});
        driver.Move(Flaps, {0.5f, to});
        driver.Release();
    }

    // Must stay declared before the driver, which is constructed from this scene's engine: members
    // are initialised in declaration order.
    Tests::MenuScene scene;
    Tests::ScreenDriver driver;
};

} // namespace

TEST(WholeRoad, ANewPlayerFliesTheFirstRouteFromTheCockpitAndIsPaidBackOnTheMap) {
    // Capture starts before the first run and lasts to the end of the test, so the log checks at
    // the bottom cover both runs.
    Tests::LogCapture logs;
    // Lives outside the inner block because the save written by the first run is read after that
    // run has ended.
    Tests::TempDataFolder data;
    std::string cashBefore;
    // The flight's weather and wind are drawn at random: seeded, the road flies one flight.
    Engine::Random::Seed(7);
    Ovreline::Tools::WeightedRandom::Seed(7);
    {
        // Lives only within this block: the first game is torn down before the save is read and
        // the second one starts.
        Road road;
        auto& driver = road.driver;
        auto menu = road.scene.Mode().MainMenuManager();
        ASSERT_EQ(menu->CurrentState(), MainMenuState::PrivacyPolicy);
        road.Shot("1-Privacy");
        driver.Click(std::string(Privacy) + "AcceptPrivacyPolicyButton");

        ASSERT_TRUE(road.Ready(std::string(Naming) + "NextButton"));
        driver.Click(std::string(Naming) + "NameInputField");
        // Clears up to 40 characters of any name already in the field; a leftover would break the
        // exact comparison with the header later.
        for (int i = 0; i < 40; ++i) {
            driver.Key(Engine::Key::Backspace);
        }
        driver.Type("Blue Gull Air");
        road.Shot("2-AirlineName");
        driver.Click(std::string(Naming) + "NextButton");
        ASSERT_TRUE(road.Ready(std::string(Suggestion) + "SkipTutorialButton"));
        road.Shot("3-TutorialSuggestion");
        driver.Click(std::string(Suggestion) + "SkipTutorialButton");

        // The map at Zakynthos, the name in the header.
        const std::string route = std::string(RoutePanel) + "RouteButtons/Viewport/Content/Route:zakynthos-kefalonia";
        ASSERT_TRUE(road.Ready(route));
        road.scene.engine.StepSeconds(1); // the map settles on the city
        EXPECT_EQ(menu->CurrentState(), MainMenuState::FlightSelection);
        EXPECT_EQ(driver.Text(HeaderName), "Blue Gull Air");
        cashBefore = driver.Text(HeaderCash);
        EXPECT_EQ(cashBefore, "600");
        driver.Click(route);
        road.Shot("4-Map");
        driver.Click(std::string(RoutePanel) + "NextButton");
        if (!road.Ready(StarterTile)) {
            // Printed before failing, to tell a tile that does not exist from one whose children
            // are inactive or whose whole selector state is hidden; -1 means the state object was
            // not found.
            auto tile = Engine::UiPath::Find(
                "MainMenuManager/States/AircraftSelectorState/AircraftScroll/Viewport/Content/Aircraft:1");
            std::printf("tile %d\n", (int)static_cast<bool>(tile));
            if (tile)
                for (std::size_t i = 0; i < tile->GetChildCount(); ++i)
                    std::printf(" %s %d\n", tile->GetChild(i)->GetName().c_str(),
                                (int)tile->GetChild(i)->IsActiveInHierarchy());
            auto content = Engine::UiPath::Find("MainMenuManager/States/AircraftSelectorState");
            std::printf("state shown %d\n", content ? (int)content->IsActiveInHierarchy() : -1);
            FAIL();
        }
        road.Shot("5-Hangar");
        driver.Click(StarterTile);
        ASSERT_TRUE(road.Ready(FlyButton));
        driver.Step(15); // the first day's lesson lifts the fly button once the modal has opened
        road.Shot("6-Aircraft");
        driver.Click(FlyButton);

        // The flight, from the cockpit.
        Engine::Ref<Source::System::TransporterGameMode> flight;
        // The assignment inside the condition keeps the mode that ended the wait, so it need not
        // be fetched again.
        ASSERT_TRUE(road.StepUntil(
            [&] { return static_cast<bool>(flight = road.Mode<Source::System::TransporterGameMode>()); }, 20));
        ASSERT_TRUE(road.Ready("EngineKey/EngineControlButton"));
        road.Shot("7-Departure");
        const auto aircraft = flight->ActiveAircraft();
        // Held by reference, so the conditions below read the module's current values at each
        // poll.
        const auto& bcm = *aircraft->Bcm();
        const auto tracker = aircraft->FlightTracker();
        const float startX = aircraft->GetSceneObject().GetPosition().x;
        driver.Click("EngineKey/EngineControlButton");
        driver.Press("Throttle/Slider", {0.5f, 0.99f});
        driver.Release();
        road.MoveFlaps(1, 0.667f); // the first of three stages
        // Sits 55% of the way from the lowest to the highest lift speed: limits of 40 and 60 would
        // give 51. It is worked out once, after the flaps have been moved.
        const float rotate = bcm.MinWingLiftSpeed() + 0.55f * (bcm.MaxWingLiftSpeed() - bcm.MinWingLiftSpeed());
        ASSERT_TRUE(road.StepUntil([&] { return bcm.AirSpeed() >= rotate; }, 40)) << "never at rotation speed";
        road.HoldYoke(0.1f, 90);
        ASSERT_TRUE(road.StepUntil([&] { return tracker->HasTakenOff(); }, 20)) << "never left the runway";
        // Measured when the wait notices the take-off. The 90-frame pull runs before the first
        // check, so a lift-off during the pull is noticed only at its end and the distance
        // includes that extra travel.
        const float liftOff = aircraft->GetSceneObject().GetPosition().x - startX;
        road.scene.engine.StepSeconds(1.5);
        road.HoldYoke(0.85f, 60); // a steady climb
        road.Shot("8-Climb");
        // Flaps up before the climb's speed stresses them, as a pilot does; left out, they break.
        ASSERT_TRUE(
            road.StepUntil([&] { return bcm.Altitude() > 100 || bcm.AirSpeed() > 0.95f * bcm.FlapStressSpeed(); }, 40))
            << "never climbed to 100 m";
        road.MoveFlaps(0.667f, 1);
        // The previous wait may have ended on speed alone, below 100 m, so the height is waited
        // for separately once the flaps are up.
        ASSERT_TRUE(road.StepUntil([&] { return bcm.Altitude() > 100; }, 40)) << "never climbed to 100 m";
        road.HoldYoke(0.8f, 29); // about level
        road.scene.engine.StepSeconds(3);
        const float cruiseAltitude = bcm.Altitude();
        // Levelling off may cost some of the 100 m just reached; a loss of up to 20 m is
        // tolerated.
        EXPECT_GT(cruiseAltitude, 80);
        road.Shot("9-Cruise");

        const auto landing = aircraft->InstrumentCluster()->GetInstrument<AutoLandingControls>();
        ASSERT_TRUE(landing);
        // Cruise as a player does: a touch on the yoke whenever the aircraft drifts up or down.
        int frame = 0;
        const bool ready = road.StepUntil(
            [&] {
                // The condition also does the flying: every 30th poll it may touch the yoke for
                // six frames. Those frames come on top of the 150 seconds.
                if (++frame % 30 == 0) {
                    // Sinking at 0.8 at 150 m earns a short pull, climbing at 1.2 a short push,
                    // and rates from -0.5 to 1.0 are left alone. Above 180 m the push comes
                    // whatever the vertical speed.
                    const float vs = bcm.VerticalSpeed();
                    if (vs < -0.5f && bcm.Altitude() < 180) {
                        road.HoldYoke(0.35f, 6);
                    } else if (vs > 1.0f || bcm.Altitude() > 180) {
                        road.HoldYoke(0.65f, 6);
                    }
                }
                return landing->CurrentState() == AutoLandingControls::State::Ready;
            },
            150);
        ASSERT_TRUE(ready) << "the auto-landing never became ready: x " << aircraft->GetSceneObject().GetPosition().x
                           << " altitude " << bcm.Altitude() << " speed " << bcm.AirSpeed() << " engine "
                           << bcm.EngineRunning() << " crashed " << tracker->HasCrashed();
        road.Shot("10-Approach");
        driver.Click("AutoLandingControls/Button");
        ASSERT_TRUE(bcm.LandingAutoPilotEngaged());
        // Touchdown alone would end the wait while the aircraft still rolls. Coming to rest does
        // not prove a good arrival either, so crash and destination are checked separately.
        ASSERT_TRUE(road.StepUntil([&] { return tracker->HasTouchedDown() && tracker->HasStopped(); }, 120))
            << "never down and stopped";
        EXPECT_FALSE(tracker->HasCrashed());
        EXPECT_TRUE(tracker->HasReachedDestinationAirport());
        std::printf("road: lift-off after %.0f m, cruise at %.0f m, down and stopped at x %.0f\n", liftOff,
                    cruiseAltitude, aircraft->GetSceneObject().GetPosition().x);
        road.Shot("11-Landed");

        ASSERT_TRUE(road.Ready(Exit));
        driver.Click(Exit);
        // The first successful flight asks for a review over the briefing; closed, it never asks again.
        const std::string closeReview = "InAppReviewer/ReviewDialog/Backdrop/LikeTheGame/CloseButton";
        ASSERT_TRUE(road.Ready(closeReview));
        road.scene.engine.StepSeconds(0.5); // the screen turns upright
        road.Shot("12-Review");
        driver.Click(closeReview);
        // A reached flight offers its cash doubled by an ad, with the small next button beside it.
        const std::string next = std::string(Briefing) + "Small Next Button";
        ASSERT_TRUE(road.Ready(next));
        EXPECT_EQ(driver.Text(std::string(Briefing) + "Outcome"), "REACHED");
        // Depends on the flaps having been raised in time during the climb.
        EXPECT_EQ(driver.Text(std::string(Briefing) + "Flaps Line/Value"), "OPERATIONAL");
        road.Shot("13-Briefing");
        driver.Click(next);

        ASSERT_TRUE(
            road.StepUntil([&] { return static_cast<bool>(road.Mode<Source::System::MainMenuGameMode>()); }, 20));
        ASSERT_TRUE(road.Ready(std::string(RoutePanel) + "NextButton"));
        EXPECT_FALSE(Engine::IsPortrait(Engine::Screen::RequestedOrientation())) << "the map as the flight was held";
        road.Shot("14-MapAgain");
        // Shows only that the amount changed; that it grew beyond the initial 600 is checked on
        // the save.
        EXPECT_NE(driver.Text(HeaderCash), cashBefore);
    }

    auto saved = ReadSave();
    ASSERT_NE(saved, nullptr);
    EXPECT_GT(saved->GetCurrency(CurrencyType::Cash), 600);
    EXPECT_EQ(saved->SuccessfulFlights(), 1);
    EXPECT_GE(saved->Stars(), 1);
    // The player has moved to the far end of the chosen route, zakynthos-kefalonia.
    EXPECT_EQ(saved->CurrentLocation(), "Kefalonia");
    EXPECT_FALSE(saved->DayTime());
    EXPECT_EQ(saved->AirlineName(), std::optional<std::string>("Blue Gull Air"));

    // The next run starts on the map, paid.
    Tests::MenuScene again(false);
    Tests::ScreenDriver driver(again.engine);
    // Starting directly on the map shows that the privacy, naming and tutorial screens are not
    // repeated with this save.
    EXPECT_EQ(again.Mode().MainMenuManager()->CurrentState(), MainMenuState::FlightSelection);
    EXPECT_EQ(driver.Text(HeaderCash), std::to_string(saved->GetCurrency(CurrencyType::Cash)));
    // A clean run: the only warnings are the framework's own, for the stand-in pawn a flight replaces at its start
    // and for the airport screen's standby asked for again as the aircraft starts rolling.
    for (const std::string& warning : logs.Messages(Engine::LogLevel::Warning)) {
        EXPECT_TRUE(warning.find("Found a null ref for a scheduled late begin play") != std::string::npos ||
                    warning.find("Trying to switch to 0 but that is already current state") != std::string::npos)
            << warning;
    }
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}
