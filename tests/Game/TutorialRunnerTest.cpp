// The in-flight tutorial on the tutorial scene's own aircraft: its steps' conditions, its cards and their
// controls, and the restart after a crash.

#include "Source/Tutorial/TutorialRunner.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Image.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Tools/DebugGui.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/System/TutorialGameMode.h"
#include "Source/Tools/ServiceInstance.h"
#include "tests/Game/FlightGame.h"
#include "tests/Source/Analytics/AnalyticsDouble.h"
#include "tests/Support/ScreenDriver.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Source::Aircrafts::Tracking::FlightStatus;
using Source::Tutorial::TutorialRunner;
using Step = Source::Tutorial::TutorialStep;

/// The tutorial flight with its runner begun, standing at the departure.
class TutorialRunnerTest : public ::testing::Test {
public:
    TutorialRunnerTest() {
        mode = game.FlyIn<Source::System::TutorialGameMode>("Tutorial", {}, 600);
        if (mode) {
            runner = mode->TutorialHandlerInstance();
            aircraft = mode->ActiveAircraft();
        }
    }

    /// The step entered as the machine enters its first one, the step before left through its exit.
    void Enter(Step step) {
        runner->StateMachine()->SetDefaultState(step);
        runner->StateMachine()->Prepare();
    }
    void Tick(int frames = 1) { game.engine.StepFrames(frames); }
    /// A few frames, or fewer once the step has moved on from `from`.
    Step AfterLeaving(Step from) {
        for (int frame = 0; frame < 3 && runner->CurrentStep() == from; ++frame) {
            Tick();
        }
        return runner->CurrentStep();
    }
    /// Flaps out (stage 1) keep the flaps-up step from ending at once; retracted, the levelling may end.
    void Flaps(int stage) {
        aircraft->Bcm()->SetWingFlapStage(stage);
        for (int frame = 0; frame < 600 && aircraft->Bcm()->FlapStage() != stage; ++frame) {
            Tick();
        }
        ASSERT_EQ(aircraft->Bcm()->FlapStage(), stage);
    }
    Source::Aircrafts::Tracking::FlightTracker& Tracker() { return *aircraft->FlightTracker(); }
    Engine::Vec2 Position() { return aircraft->GetSceneObject().GetPosition(); }
    /// Moved in x (no collision: a frozen aircraft is not simulated); the tracker counts it as flown.
    void MoveTo(Engine::Vec2 at) {
        aircraft->GetSceneObject().SetPose(at, aircraft->GetSceneObject().GetRotation());
        Tick();
    }
    /// Moved on until the tracker reads `progress` of the route.
    void FlyOnTo(float progress) {
        const float metres = (progress - Tracker().TotalFlightProgress()) * Tracker().GetFlightDistance();
        MoveTo(Position() + Engine::Vec2{metres, 0});
    }

    Tests::FlightGame game;
    Engine::Ref<Source::System::TutorialGameMode> mode;
    Engine::Ref<TutorialRunner> runner;
    Engine::Ref<Source::Aircrafts::VehicleController> aircraft;
};

TEST_F(TutorialRunnerTest, TheStepsMoveOnAsTheirConditionsSay) {
    ASSERT_TRUE(runner && runner->StateMachine()) << "spawned and begun once the card has gone";
    EXPECT_EQ(runner->CurrentStep(), Step::StartEngine);
    EXPECT_EQ(runner->StateLine(), "Current State: StartEngine");

    // The flaps come up at 35 % of the route even without the climb to 50 (retracted, so not under stress when
    // the aircraft is moved along).
    Enter(Step::TakeOff);
    ASSERT_FALSE(aircraft->Bcm()->IsSimulated()) << "frozen until the yoke is pulled";
    ASSERT_LT(aircraft->Bcm()->Altitude(), runner->flapsToZeroAltitude);
    FlyOnTo(0.30f);
    Tick();
    EXPECT_EQ(runner->CurrentStep(), Step::TakeOff) << "at 30 %";
    FlyOnTo(0.36f);
    EXPECT_EQ(AfterLeaving(Step::TakeOff), Step::FlapsToStage0) << "at 36 %, height " << aircraft->Bcm()->Altitude();

    // Levelling, frozen: the still aircraft's vertical speed counts for nothing, only the route's progress does.
    Enter(Step::LevelAircraft);
    Flaps(0);
    ASSERT_FALSE(aircraft->Bcm()->IsSimulated());
    Tracker().SetFlag(FlightStatus::Airborne);
    Tick(3);
    EXPECT_EQ(runner->CurrentStep(), Step::LevelAircraft) << "level, but frozen, at 36 %";
    FlyOnTo(0.56f);
    EXPECT_EQ(AfterLeaving(Step::LevelAircraft), Step::TowardsTarget) << "past 55 %";

    // The landing autopilot's step brings a too high or too low aircraft to 50; within 30..77 it stays.
    const struct {
        float height;
        float placed;
    } heights[] = {{80, 50}, {20, 50}, {30, 30}, {77, 77}};
    for (const auto& [height, placed] : heights) {
        Enter(Step::TowardsTarget);
        const float x = Position().x;
        aircraft->GetSceneObject().SetPose({x, height}, aircraft->GetSceneObject().GetRotation());
        Enter(Step::UseLandingAutoPilot);
        EXPECT_FLOAT_EQ(Position().y, placed) << "from " << height;
        EXPECT_FLOAT_EQ(Position().x, x);
    }
}

TEST_F(TutorialRunnerTest, EachStepShowsItsCardAndTheFrozenStepsCardsResumeThroughTheirButton) {
    ASSERT_TRUE(runner && runner->StateMachine());
    Tests::ScreenDriver driver{game.engine};
    Flaps(1);
    const struct {
        Step step;
        const char* card;
        bool frozen;
        bool dismiss;
    } steps[] = {
        {Step::StartEngine, "EngineOnPanel", false, false},
        {Step::FlapsToStage1, "Flaps1Panel", false, false},
        {Step::FullThrottle, "FullThrottlePanel", false, false},
        {Step::StartedMoving, "StartedMovingPanel", true, true},
        {Step::TakeOff, "TakeOffPanel", true, false},
        {Step::FlapsToStage0, "Flaps0Panel", true, true},
        {Step::ReachAltitude, "ReachAltitudePanel", true, true},
        {Step::LevelAircraft, "LevelAircraftPanel", true, false},
        {Step::TowardsTarget, "ApproachAirportPanel", true, true},
        {Step::PrepareForLanding, "PrepareForLandingPanel", true, false},
        {Step::UseLandingAutoPilot, "AutoLandingPanel", true, true},
        {Step::Congrats, "FinisherPanel", true, true},
    };
    for (const auto& [step, card, frozen, dismiss] : steps) {
        SCOPED_TRACE(card);
        Enter(step);
        const std::string path = std::string("TutorialRunner/Canvas/") + card;
        EXPECT_TRUE(driver.Shows(path));
        EXPECT_EQ(aircraft->Bcm()->IsSimulated(), !frozen);
        EXPECT_EQ(driver.Exists(path + "/Dismiss"), dismiss);
        if (dismiss) {
            driver.Click(path + "/Dismiss");
            EXPECT_FALSE(driver.Shows(path));
            EXPECT_TRUE(aircraft->Bcm()->IsSimulated());
        }
    }
    EXPECT_TRUE(driver.Shows("AirportUi/Canvas/Standby/Exit Button/Exit")) << "offered at the congratulations";
    driver.Click("AirportUi/Canvas/Standby/Exit Button/Exit");
    EXPECT_TRUE(mode->HasFlightEnded());
    EXPECT_FALSE(runner->GetSceneObject().IsActiveSelf()) << "the exit stops the tutorial";
}

TEST_F(TutorialRunnerTest, ACrashFadesToBlackAndStartsTheTutorialOver) {
    ASSERT_TRUE(runner && runner->StateMachine());
    using Analytics = Source::Tools::ServiceInstance<Source::Analytics::IAnalyticsManager>;
    auto analytics = std::make_shared<Tests::AnalyticsDouble>();
    Analytics::Install(analytics);
    // The step that ends in the crash still reports what the player had done.
    Enter(Step::PrepareForLanding);
    Enter(Step::TakeOff);
    EXPECT_EQ(analytics->events, std::vector<std::string>{"TutorialFlyingStepsCompleted"});
    Tracker().SetFlag(FlightStatus::Crashed);
    Tick();
    EXPECT_EQ(runner->CurrentStep(), Step::Repeat);
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{"TutorialFlyingStepsCompleted", "TutorialTakeOffStepsCompleted"}));
    Analytics::Install(nullptr);

    // Eased in: a quarter dark half way, opaque at 2.5 s, then the scene again from its first step.
    game.engine.StepSeconds(1.25);
    EXPECT_NEAR(runner->blinderImage->GetColor().a, 0.25f, 0.05f);
    EXPECT_EQ(runner->CurrentStep(), Step::Repeat) << "Repeat stays";
    game.engine.StepSeconds(1.2);
    EXPECT_GT(runner->blinderImage->GetColor().a, 0.9f);
    EXPECT_FALSE(Ovreline::Core::LevelManager::IsLoading());
    game.engine.StepSeconds(0.2);
    auto again = game.StepUntilMode<Source::System::TutorialGameMode>();
    ASSERT_TRUE(again);
    EXPECT_NE(again, mode) << "the scene reloaded";
    game.engine.StepFrames(600);
    const auto fresh = again->TutorialHandlerInstance();
    ASSERT_TRUE(fresh && fresh->StateMachine());
    EXPECT_EQ(fresh->CurrentStep(), Step::StartEngine);
    EXPECT_FLOAT_EQ(fresh->blinderImage->GetColor().a, 0);
}

} // namespace
