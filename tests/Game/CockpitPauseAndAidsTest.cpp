/*
 * Checks the pause menu, the take-off checklist and the ground view inset by working them as a
 * player would, with clicks on named buttons and stepped game time. A pause stops the aircraft's
 * simulation while the game clock runs on; closing it shrinks the panel first and hands the
 * aircraft back afterwards, so many checks look both before and after that delay. The checklist
 * and the inset depend on the cockpit on show, on flight events and on what has been bought. The
 * last test only saves pictures.
 */
#include "Content/Scenes/StripFlight.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Box2d/PhysicsBody.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/Toggle.h"
#include "Engine/Ui/UiPath.h"
#include "Ovreline/Tools/Events/EventDispatcher.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Effects/SoundModule.h"
#include "Source/Aircrafts/Events/EngineEvents.h"
#include "Source/Aircrafts/Instruments/CameraZoomControls.h"
#include "Source/Aircrafts/Instruments/FlightWarnings.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Instruments/PauseMenu.h"
#include "Source/Aircrafts/Instruments/TakeOffCheckList.h"
#include "Source/Aircrafts/Instruments/Throttle.h"
#include "Source/Aircrafts/Instruments/Yoke.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Aircrafts/Wings.h"
#include "Source/Environment/GroundViewCamera.h"
#include "Source/System/DebugConsole.h"
#include "Source/System/TutorialGameMode.h"
#include "Source/Tools/OrientationChangedEvent.h"
#include "Source/Ui/InFlight/InFlightNotificationEvent.h"
#include "Source/Ui/PostFlight/TransportBriefingPanel.h"
#include "tests/Game/FlightGame.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"

#include <gtest/gtest.h>
#include <string>

using Engine::Ref;
using Source::Aircrafts::VehicleController;
using Source::Aircrafts::Instruments::GroundView;
using Source::Aircrafts::Instruments::PauseMenu;
using Source::Aircrafts::Instruments::TakeOffCheckList;
using Source::Tools::OrientationChangedEvent;
using Source::Ui::InFlight::InFlightNotificationEvent;

namespace {

constexpr int Portrait = 1;
constexpr int Landscape = 3;

// A route flight as the app flies it, its pause button and panel found by their names.
class PauseMenuFlight : public ::testing::Test {
public:
    // The default lets the test framework build the fixture without arguments, while other
    // platform options can still be passed in.
    explicit PauseMenuFlight(const Engine::PlatformOptions& options = {}) : game(options) {
        mode = game.Fly();
        aircraft = mode->ActiveAircraft();
    }

    // Asks the cockpit on show every time, so the answer changes with the orientation.
    PauseMenu& Pause() { return *aircraft->InstrumentCluster()->GetInstrument<PauseMenu>(); }
    // Needs a panel instance to exist. Only the width's scale is read, as the measure of how far
    // the panel has grown or shrunk.
    float PanelScale() { return Pause().PauseMenuInstance()->Panel()->GetLocalScale().x; }
    bool Simulated() { return aircraft->Bcm()->IsSimulated(); }
    bool EngineLoopMuted() { return aircraft->Bcm()->Sounds()->engineSoundSource->GetMute(); }
    void Seconds(double seconds) { game.engine.StepSeconds(seconds); }
    // High over the strip, flying level: off the ground for the seconds a test takes.
    void Lift() {
        auto& body = aircraft->Bcm()->Body().Body();
        const Engine::Vec2 at = aircraft->GetSceneObject().GetPosition();
        // Moves the aircraft before giving it speed, then lets three frames pass so that the
        // grounded state is worked out again at the new place.
        aircraft->GetSceneObject().SetPose({at.x + 200, 400}, 0);
        body.SetVelocity({45, 0});
        game.engine.StepFrames(3);
        // A failed ASSERT in a helper leaves only the helper; the test that called it goes on.
        ASSERT_FALSE(aircraft->IsGrounded());
        ASSERT_TRUE(Simulated());
    }

    // Members are built in this order and destroyed in reverse: the log capture is there before
    // the game starts and outlasts it, and the driver needs the game's engine to exist.
    Tests::LogCapture log;
    Tests::FlightGame game;
    Ref<Source::System::TransporterGameMode> mode;
    Ref<VehicleController> aircraft;
    Tests::ScreenDriver driver{game.engine};
};

} // namespace

TEST_F(PauseMenuFlight, ThePauseStopsOnlyTheAircraftAndEachCloseGivesItBackOnceShrunk) {
    ASSERT_TRUE(aircraft->InstrumentCluster()->GetInstrument<PauseMenu>());
    Lift();
    // Taken before the pause, to show further down that game time went on while the aircraft stood
    // still.
    const double clock = Engine::Time::GameTime();
    driver.Click("PauseMenu/Button");
    EXPECT_FALSE(Simulated());
    EXPECT_TRUE(EngineLoopMuted());
    EXPECT_TRUE(driver.Shows("PauseMenuPanel/Card/Resume"));
    // The panel has only begun to grow, so its scale is still under 1; a full size here would mean
    // there was no animation.
    EXPECT_LT(PanelScale(), 1);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(PanelScale(), 1) << "full size in 0.2 s of game time";
    // The manual opens over the card and its back button leaves the pause as it was.
    EXPECT_FALSE(driver.Shows("PauseMenuPanel/ManualMenuPage"));
    driver.Click("PauseMenuPanel/Card/PilotManual");
    EXPECT_TRUE(driver.Shows("PauseMenuPanel/ManualMenuPage"));
    driver.Click("PauseMenuPanel/BackToOptionsButton");
    EXPECT_FALSE(driver.Shows("PauseMenuPanel/ManualMenuPage"));
    EXPECT_TRUE(driver.Shows("PauseMenuPanel/Card/Resume"));
    EXPECT_FALSE(Simulated());
    EXPECT_GT(Engine::Time::GameTime(), clock + 0.2) << "the game clock runs";
    EXPECT_EQ(Engine::Time::TimeScale(), 1);

    // Pressed again while open: no second pause, no new growth. The panel covers the cockpit's turn button.
    Pause().OnButtonPressed();
    game.engine.StepFrames(1);
    EXPECT_FLOAT_EQ(PanelScale(), 1);
    EXPECT_TRUE(Pause().WasSimulatingWhenPaused());
    const auto cockpit = aircraft->InstrumentCluster();
    // Clicks the point where the button lies instead of naming it, so the tap goes to whatever is
    // on top there.
    driver.Click(*Engine::UiPath::Centre(*driver.Find("Orientation Button")));
    game.engine.StepFrames(2);
    EXPECT_EQ(aircraft->InstrumentCluster(), cockpit) << "no turn while paused";

    // Closed: still paused while it shrinks, resumed once it has gone.
    driver.Click("PauseMenuPanel/Card/Resume");
    // The click only starts the shrinking. Resuming here already would let the aircraft fly on
    // behind a panel that still covers it.
    EXPECT_FALSE(Simulated());
    Seconds(0.25);
    EXPECT_FALSE(Pause().IsOpen());
    EXPECT_TRUE(Simulated());
    EXPECT_FALSE(EngineLoopMuted());

    // Closed during the grow: the shrink starts from full size; a second close restarts it, and one resume follows.
    driver.Click("PauseMenu/Button");
    // Under half size shows that the growth is well short of done, so the jump to 1 on closing can
    // be told from a finished growth.
    EXPECT_LT(PanelScale(), 0.5f);
    Pause().OnClosePanel();
    EXPECT_FLOAT_EQ(PanelScale(), 1);
    Seconds(0.1);
    // 0.1 s into the shrink the panel is smaller than 1, so a scale of 1 right after this call
    // means the shrink began anew.
    Pause().OnClosePanel();
    EXPECT_FLOAT_EQ(PanelScale(), 1);
    EXPECT_FALSE(Simulated());
    // Counted from the second close, this is long enough for one whole shrink.
    Seconds(0.25);
    EXPECT_FALSE(Pause().IsOpen());
    EXPECT_TRUE(Simulated());
    EXPECT_FLOAT_EQ(PanelScale(), 1) << "reset for the next pause";
}

TEST_F(PauseMenuFlight, AbandoningIsRefusedInTheAirAndEndsTheFlightOnceOnTheGround) {
    // Created before the click, so that the notice sent during it is recorded.
    Tests::EventRecorder<InFlightNotificationEvent> notices;
    Lift();
    driver.Click("PauseMenu/Button");
    Seconds(0.25);
    driver.Click("PauseMenuPanel/Card/AbandonAircraft");
    // Exactly one notice, and an ASSERT because the next lines read the first element.
    ASSERT_EQ(notices.Events().size(), 1u);
    EXPECT_EQ(notices.Events()[0].Message, "CANNOT ABANDON AIRCRAFT");
    EXPECT_FLOAT_EQ(notices.Events()[0].DisplayTime, 0.25f);
    // A refused request still closes the menu, so the aircraft stays paused for the shrink and
    // then flies on, with the flight not ended.
    EXPECT_FALSE(Simulated());
    Seconds(0.25);
    EXPECT_TRUE(Simulated()) << "resumed once the panel has shrunk";
    EXPECT_FALSE(mode->HasFlightEnded());
}

TEST(PauseMenuOnTheGround, AbandoningEndsTheFlightOnceAndLeavesTheAircraftPaused) {
    Tests::FlightGame game;
    auto mode = game.Fly();
    Tests::ScreenDriver driver{game.engine};
    const auto aircraft = mode->ActiveAircraft();
    // The ground is what makes the difference here: the same button is refused in the air.
    ASSERT_TRUE(aircraft->IsGrounded());
    const auto cash = mode->GetEconomyHandler().GetAmount(Source::Tools::CurrencyType::Cash);
    const auto pause = aircraft->InstrumentCluster()->GetInstrument<PauseMenu>();
    driver.Click("PauseMenu/Button");
    game.engine.StepSeconds(0.25);
    driver.Click("PauseMenuPanel/Card/AbandonAircraft");
    EXPECT_TRUE(mode->HasFlightEnded());
    // Kept to compare with the panel after the second press; a new briefing would be a different
    // object.
    const auto briefing = mode->BriefingPanel();
    ASSERT_TRUE(briefing);
    // The amount itself does not matter, and may be zero. It is measured right after the first
    // press so that a second payment would show as a change.
    const auto paid = mode->GetEconomyHandler().GetAmount(Source::Tools::CurrencyType::Cash) - cash;
    game.engine.StepSeconds(0.5);
    EXPECT_FALSE(pause->IsOpen());
    // Here the panel closes without giving the aircraft back, since the flight is over. The half
    // second is longer than the shrink, so a late resume would have shown.
    EXPECT_FALSE(aircraft->Bcm()->IsSimulated()) << "not resumed";
    pause->OnAbandonAircraft(); // a second press that still arrives
    game.engine.StepSeconds(0.5);
    EXPECT_EQ(mode->BriefingPanel(), briefing) << "one briefing";
    EXPECT_EQ(mode->GetEconomyHandler().GetAmount(Source::Tools::CurrencyType::Cash) - cash, paid) << "one payment";
}

// On the ground the airport screen shows with the cockpit: the pause's backdrop covers both (drawn over them, so it
// dims them) and takes their taps; the failure notices lie over it.
TEST_F(PauseMenuFlight, ThePauseCoversTheCockpitAndTheAirportScreen) {
    const std::string upgrades = "AirportUi/Upgrades Button";
    const std::string panel = "Cockpit Upgrades/Enhancement GROUND VIEW";
    ASSERT_TRUE(driver.Shows(upgrades));
    driver.Click("PauseMenu/Button");
    Seconds(0.25);
    // Finds the sorting order of the outermost canvas above an element; a higher one is drawn
    // later and so lies on top. A path that is not found counts as -1000, which makes a missing
    // notice panel fail the comparison with the pause.
    auto order = [&](const std::string& path) {
        const auto found = driver.Find(path);
        const auto canvas = found ? found->GetComponentInParent<Engine::Canvas>(true) : Ref<Engine::Canvas>();
        return canvas ? canvas->GetRootCanvas()->GetEffectiveSortingOrder() : -1000;
    };
    const int pause = order("PauseMenuPanel/Card/Resume");
    for (const char* under : {"AirportUi/Upgrades Button", "TakeOffCheckList/Button", "PauseMenu/Button"}) {
        EXPECT_LT(order(under), pause) << under;
    }
    EXPECT_GT(order("EngineFailPanel/Card/Close"), pause);

    // The tap is aimed at a button under the backdrop. Half a second is the time the upgrades are
    // given to open elsewhere in these tests, so their absence is not just a matter of looking too
    // early.
    driver.Click(upgrades);
    Seconds(0.5);
    EXPECT_FALSE(driver.Shows(panel)) << "not pressed through the pause";
    driver.Click("TakeOffCheckList/Button");
    EXPECT_FALSE(driver.Shows("TakeOffCheckList/Tasks"));
    driver.Click("PauseMenuPanel/Card/Resume");
    Seconds(0.25);
    // The same click on the same path now works, which shows that the backdrop stopped it before.
    driver.Click(upgrades);
    Seconds(0.5);
    EXPECT_TRUE(driver.Shows(panel)) << "reachable once the pause has closed";
}

// The rule of the failure notices: one opened while paused leaves the aircraft paused as it closes.
TEST_F(PauseMenuFlight, AFailureNoticeOverThePauseLeavesTheAircraftToThePause) {
    Lift();
    driver.Click("PauseMenu/Button");
    Seconds(0.25);
    ASSERT_TRUE(Source::System::DebugConsole::Instance().RunAction("ForceEngineFail"));
    game.engine.StepFrames(1);
    // The notice stops game time itself, unlike the pause, which leaves the time scale at 1.
    EXPECT_EQ(Engine::Time::TimeScale(), 0);
    driver.Click("EngineFailPanel/Card/Close");
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    // Closing the notice restores only the clock. Had it resumed the aircraft as well, the
    // aircraft would fly on under the open pause menu.
    EXPECT_FALSE(Simulated()) << "the pause still holds it";
    driver.Click("PauseMenuPanel/Card/Resume");
    Seconds(0.25);
    EXPECT_TRUE(Simulated());
}

TEST(PauseMenuInTheTutorial, OnlyTheExitIsOfferedAndItEndsTheFlightInTheAir) {
    Tests::FlightGame game;
    auto mode = game.FlyIn<Source::System::TutorialGameMode>("Tutorial", {}, 600);
    ASSERT_TRUE(mode);
    Tests::ScreenDriver driver{game.engine};
    const auto aircraft = mode->ActiveAircraft();
    // No checklist: the tutorial guides the player itself, and an engine start ticks nothing.
    const auto checklist = aircraft->InstrumentCluster()->GetInstrument<TakeOffCheckList>();
    ASSERT_TRUE(checklist);
    EXPECT_FALSE(checklist->GetSceneObject().IsActiveSelf());
    // Sent directly, without starting the engine, so the test is about whether the hidden list
    // listens.
    Source::Aircrafts::Events::EngineOnEvent().Call();
    EXPECT_FALSE(checklist->engineOnToggle->IsOn());

    // Well clear of the ground, where an ordinary flight would refuse to be abandoned.
    aircraft->GetSceneObject().SetPose(aircraft->GetSceneObject().GetPosition() + Engine::Vec2{100, 300}, 0);
    game.engine.StepFrames(3);
    ASSERT_FALSE(aircraft->IsGrounded());
    driver.Click("PauseMenu/Button");
    game.engine.StepSeconds(0.25);
    EXPECT_FALSE(driver.Shows("PauseMenuPanel/Card/AbandonAircraft"));
    driver.Click("PauseMenuPanel/Card/ExitTutorial");
    // Ended at once and in the air: the tutorial's exit does not ask for the aircraft to be on the
    // ground.
    EXPECT_TRUE(mode->HasFlightEnded());
}

namespace {

// The starter on the strip with both cockpits, the landscape one shown.
class CheckList : public ::testing::Test {
public:
    CheckList() {
        // The content has to be registered before the scene that uses it is set up.
        Content::RegisterContent();
        flight = Content::Scenes::StripFlight::SetUp(1);
        aircraft = flight.aircraft;
        engine.StepFrames(2);
        // Turning to portrait and back shows both cockpits once and ends on the landscape one,
        // which the tests start from.
        OrientationChangedEvent(Portrait).Call();
        OrientationChangedEvent(Landscape).Call();
        engine.StepFrames(1);
    }

    TakeOffCheckList& List() { return *aircraft->InstrumentCluster()->GetInstrument<TakeOffCheckList>(); }
    // True gives the yoke's slider and false the throttle's, both from the cockpit on show.
    Engine::Slider& SliderOf(bool yoke) {
        const auto& cockpit = *aircraft->InstrumentCluster();
        return yoke ? *cockpit.GetInstrument<Source::Aircrafts::Instruments::Yoke>()->slider
                    : *cockpit.GetInstrument<Source::Aircrafts::Instruments::Throttle>()->slider;
    }
    // One tick of the list right after the change: the yoke springs back to the middle once let go.
    void Tick() { List().ProcessTick(0.016f, Ovreline::Ticking::TickGroup::Tick); }

    // Declared first, so the engine exists before the constructor builds the scene and outlives
    // the references to it.
    Tests::HeadlessEngine engine;
    Content::Scenes::StripFlight flight;
    Ref<VehicleController> aircraft;
};

} // namespace

TEST_F(CheckList, EachItemTicksAtItsThresholdAndStaysTicked) {
    auto& bcm = *aircraft->Bcm();
    EXPECT_EQ(List().ChecklistContainerActive(), true);
    EXPECT_FALSE(List().checklistTaskTogglesHolder->IsActiveSelf()) << "closed at the start";
    EXPECT_EQ(List().appropriateTakeOffSpeed, bcm.GetWings()->WingLiftMinSpeed()) << "the aircraft's own speed";

    // One row per item: a change that must not tick it, one that must, and one that undoes the
    // second. The item is a pointer to member, so the toggle is looked up in the list on show when
    // it is read.
    struct Case {
        const char* what;
        std::function<void()> below, atOrAbove, back;
        Ref<Engine::Toggle> TakeOffCheckList::*item;
    };
    const Case cases[] = {
        {"flaps past the stage asked for, then back", [&] { bcm.SetWingFlapStage(0); },
         [&] {
             // Stage 2 is more than is asked for and has to count as well. The four seconds pass
             // before the tick, so the flaps have time to get there, and the way back gets the
             // same.
             bcm.SetWingFlapStage(2);
             engine.StepSeconds(4);
         },
         [&] {
             bcm.SetWingFlapStage(0);
             engine.StepSeconds(4);
         },
         &TakeOffCheckList::flapsToggle},
        {"a full pull standing still, then at take-off speed", [&] { SliderOf(true).SetValue(1); },
         [&] {
             // Speed and pull are needed together: the full pull alone, standing still, ticked
             // nothing. Both are set right before the tick, with no engine step between to change
             // them.
             bcm.Body().Body().SetVelocity({List().appropriateTakeOffSpeed + 1, 0});
             SliderOf(true).SetValue(1);
         },
         [&] {
             bcm.Body().Body().SetVelocity({0, 0});
             SliderOf(true).SetValue(0);
         },
         &TakeOffCheckList::yokeToggle},
        {"the throttle at 0.99, then at its end", [&] { SliderOf(false).SetValue(0.99f); },
         [&] { SliderOf(false).SetValue(1); }, [&] { SliderOf(false).SetValue(0); }, &TakeOffCheckList::throttleToggle},
        {"the engine on, off and on", [] {}, [&] { bcm.EngineOn(); },
         [&] {
             bcm.EngineOff();
             bcm.EngineOn();
         },
         &TakeOffCheckList::engineOnToggle},
    };
    // The rows run one after another on the same aircraft with no reset between, so each starts
    // from what the last one's way back left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.below();
        Tick();
        // The brackets are needed, because -> binds more tightly than .* and would otherwise be
        // applied to the member pointer.
        EXPECT_FALSE((List().*c.item)->IsOn());
        c.atOrAbove();
        Tick();
        EXPECT_TRUE((List().*c.item)->IsOn());
        c.back();
        Tick();
        EXPECT_TRUE((List().*c.item)->IsOn()) << "never cleared";
    }
}

TEST_F(CheckList, ATurnCarriesTheItemsAndTheOpenListAndTheTakeOffHidesItForGood) {
    Tests::ScreenDriver driver{engine};
    driver.Click("TakeOffCheckList/Button");
    EXPECT_TRUE(List().ChecklistActive());
    EXPECT_TRUE(driver.Shows("TakeOffCheckList/Tasks/EngineOn"));
    EXPECT_EQ(List().checklistImage->GetSprite(), List().checklistActiveSprite);
    // Ticks one item in the landscape list just before the turn; the flaps are left alone, to show
    // that only finished items are carried over.
    aircraft->Bcm()->EngineOn();
    OrientationChangedEvent(Portrait).Call();
    engine.StepFrames(1);
    // From here on List() means the portrait cockpit's list, a different object from the one
    // clicked above.
    ASSERT_EQ(aircraft->InstrumentCluster(), aircraft->PortraitCockpit());
    EXPECT_TRUE(List().engineOnToggle->IsOn());
    EXPECT_FALSE(List().flapsToggle->IsOn());
    EXPECT_TRUE(List().ChecklistActive());
    EXPECT_TRUE(List().checklistTaskTogglesHolder->IsActiveSelf());
    // The second click closes the list again, so the take-off below finds it closed.
    driver.Click("TakeOffCheckList/Button");
    EXPECT_FALSE(driver.Shows("TakeOffCheckList/Tasks"));

    Source::Aircrafts::Tracking::Events::TakeOffEvent({0, 0}).Call();
    // Hidden within the event call, as no frame has been stepped.
    EXPECT_FALSE(List().GetSceneObject().IsActiveSelf());
    // Checks both cockpits, because a turn brings up a list that was not on show at take-off and
    // could appear again.
    for (int orientation : {Landscape, Portrait}) {
        OrientationChangedEvent(orientation).Call();
        engine.StepFrames(1);
        EXPECT_FALSE(List().GetSceneObject().IsActiveSelf()) << "gone for good";
        EXPECT_FALSE(List().ChecklistContainerActive());
    }
}

TEST_F(PauseMenuFlight, TheGroundViewBoughtShowsAtOnceFollowsTheAircraftAndGoesWhenSold) {
    const std::string airport = "AirportUi/";
    // Fetched once and kept, which works because this test does not turn the screen.
    const auto view = aircraft->InstrumentCluster()->GetInstrument<GroundView>();
    ASSERT_TRUE(view && view->groundCamera);
    EXPECT_FALSE(view->GetSceneObject().IsActiveSelf());
    // While hidden, the inset's camera is not among the additional ones either, so it takes no
    // part in drawing.
    EXPECT_TRUE(Engine::Camera::Others().empty()) << "no inset drawn while it is not bought";

    driver.Click(airport + "Upgrades Button");
    Seconds(0.5);
    // The same button buys on the first click and sells on the next, so the order of these clicks
    // decides what is owned.
    driver.Click(airport + "Cockpit Upgrades/Enhancement GROUND VIEW");
    ASSERT_TRUE(mode->FlightEnhancements().WithGroundView());
    EXPECT_TRUE(view->GetSceneObject().IsActiveInHierarchy()) << "at once";
    // An ASSERT, since the next line reads the first element.
    ASSERT_EQ(Engine::Camera::Others().size(), 1u);
    EXPECT_EQ(Engine::Camera::Others()[0], view->groundCamera);
    game.engine.StepFrames(2);
    // Given in shares of the screen, which is why a width of 0.25 means a quarter. It is read
    // after two frames have passed.
    const Engine::Rect inset = view->groundCamera->GetViewportRect();
    EXPECT_GT(inset.Size().x, 0);
    EXPECT_LE(inset.Size().x, 0.25f) << "at most a quarter of the screen's width";

    driver.Click(airport + "Cockpit Upgrades/Enhancement GROUND VIEW");
    EXPECT_FALSE(mode->FlightEnhancements().WithGroundView());
    EXPECT_FALSE(view->GetSceneObject().IsActiveSelf()) << "sold: hidden at once";
    EXPECT_TRUE(Engine::Camera::Others().empty());

    // Bought again, then in the air: the inset keeps under the aircraft, at its height.
    driver.Click(airport + "Cockpit Upgrades/Enhancement GROUND VIEW");
    Lift();
    for (int i = 0; i < 30; ++i) {
        game.engine.StepFrames(1);
        const auto camera = view->groundCamera->GetSceneObject().GetPosition();
        // At the 45 a second that Lift sets, 0.016 s of flight covers 0.72, so 2 leaves room for a
        // camera one frame behind.
        EXPECT_NEAR(camera.x, aircraft->GetSceneObject().GetPosition().x, 2) << "a frame behind at most";
        // The camera follows sideways only: its height stays at 3 while the aircraft flies at
        // about 400.
        EXPECT_FLOAT_EQ(camera.y, 3);
    }
}

// Drawn frames kept for a person to look at (artefacts/PausePanel*.png, ChecklistOpen.png, GroundViewInset.png), not
// compared: the pause panel in both cockpits, the open checklist with two items ticked, the ground view over the
// apron.
TEST(CockpitPauseAndAidsScreenshots, ThePausePanelTheChecklistAndTheGroundView) {
    // A new game for each orientation, because the orientation belongs to the options and must be
    // set before the game is built.
    for (const Tests::NamedOrientation& c : Tests::BothOrientations) {
        SCOPED_TRACE(c.name);
        Engine::PlatformOptions options = Tests::OffscreenOptions();
        options.orientation = c.orientation;
        Tests::FlightGame game(options);
        auto mode = game.Fly();
        ASSERT_TRUE(mode);
        Tests::ScreenDriver driver{game.engine};
        const auto aircraft = mode->ActiveAircraft();
        const bool landscape = c.orientation == Engine::ScreenOrientation::LandscapeLeft;
        if (landscape) {
            // Bought on the airport screen; the engine on and the flaps set.
            mode->FlightEnhancements().Toggle(Source::Aircrafts::FlightEnhancements::Enhancement::WithGroundView);
            aircraft->InstrumentCluster()->UpdateInstruments();
            aircraft->Bcm()->EngineOn();
            aircraft->Bcm()->SetWingFlapStage(1);
            driver.Click("TakeOffCheckList/Button");
            game.engine.StepSeconds(3);
            // Checks only that a picture could be taken, not what is in it.
            EXPECT_TRUE(game.Screenshot("artefacts/ChecklistOpen.png"));
            // Past the departure airport, low over the ground.
            const auto& departure = aircraft->FlightTracker()->DepartureAirportBounds;
            // 60 beyond the airport's right edge and 12 above its top; the speed is set
            // afterwards, and twenty frames let the view settle behind it.
            aircraft->GetSceneObject().SetPose({departure.Max().x + 60, departure.Max().y + 12}, 0);
            aircraft->Bcm()->Body().Body().SetVelocity({30, 0});
            game.engine.StepFrames(20);
            EXPECT_TRUE(game.Screenshot("artefacts/GroundViewInset.png"));
        } else {
            game.engine.StepSeconds(3); // the day's card gone
        }
        driver.Click("PauseMenu/Button");
        // Longer than the 0.2 s the panel needs to grow, so the picture shows it at full size.
        game.engine.StepSeconds(0.3);
        EXPECT_TRUE(game.Screenshot(std::string("artefacts/PausePanel") + c.name + ".png"));
    }
}
