/*
 * Checks what the cockpit tells the pilot when something goes wrong: failure panels that pause the
 * flight, lights with their bells, banners, landing warnings and the automatic landing button.
 * Tests cause a condition through the aircraft's parts, its position and speed, or a flight event,
 * step a few frames so the instruments tick, and then compare lights, texts and alarm counts. Many
 * of them make both cockpits exist first, because the hidden one hears the same events and must
 * not add a second pause or bell. Sound counts are totals that run on, so a test takes a mark
 * beforehand and compares the difference. The last part forces the warnings on and saves pictures
 * of them.
 */
#include "Content/RegisterContent.h"
#include "Content/Scenes/AutoLandingFlight.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/SilentAudioDevice.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Box2d/PhysicsBody.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Label.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/Effects/SoundModule.h"
#include "Source/Aircrafts/Events/ComponentEvents.h"
#include "Source/Aircrafts/FlightEnhancements.h"
#include "Source/Aircrafts/FuelSystem.h"
#include "Source/Aircrafts/Instruments/AltitudeWarning.h"
#include "Source/Aircrafts/Instruments/AutoLandingControls.h"
#include "Source/Aircrafts/Instruments/ControlLightAssembly.h"
#include "Source/Aircrafts/Instruments/FlightWarnings.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Instruments/LandingWarningsController.h"
#include "Source/Aircrafts/Instruments/SpeedWarning.h"
#include "Source/Aircrafts/Instruments/TextIndicatorLight.h"
#include "Source/Aircrafts/Landing/LandingAutoPilot.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/System/DebugConsole.h"
#include "Source/Tools/OrientationChangedEvent.h"
#include "Source/Ui/InFlight/ComponentFailurePanel.h"
#include "tests/Game/FlightGame.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"
#include "tests/Support/SoundHistory.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using Content::Scenes::StripFlight;
using Engine::Ref;
using Engine::Vec2;
using Source::Aircrafts::ComponentType;
using Source::Aircrafts::VehicleController;
using Source::Aircrafts::Effects::SoundModule;
using Source::Aircrafts::Instruments::AltitudeWarning;
using Source::Aircrafts::Instruments::AutoLandingControls;
using Source::Aircrafts::Instruments::ControlLightAssembly;
using Source::Aircrafts::Instruments::ControlUnit;
using Source::Aircrafts::Instruments::FlightWarnings;
using Source::Aircrafts::Instruments::FuelStatus;
using Source::Aircrafts::Instruments::IndicatorStatus;
using Source::Aircrafts::Instruments::InstrumentCluster;
using Source::Aircrafts::Instruments::SpeedWarning;
using Source::Aircrafts::Instruments::TextIndicatorLight;
using Source::Tools::OrientationChangedEvent;
using Tests::Plays;
using Tests::PlaysSoFar;
namespace FlightEvents = Source::Aircrafts::Tracking::Events;

namespace {

constexpr int Portrait = 1;
constexpr int Landscape = 3;

// A cockpit that hasn't been spawned yet is null and left out, so before the first turn the list
// holds a single entry.
std::vector<Ref<InstrumentCluster>> Cockpits(const VehicleController& aircraft) {
    std::vector<Ref<InstrumentCluster>> cockpits;
    for (const auto& cockpit : {aircraft.LandscapeCockpit(), aircraft.PortraitCockpit()}) {
        if (cockpit) {
            cockpits.push_back(cockpit);
        }
    }
    return cockpits;
}

// Panels open in either cockpit, and pauses they hold.
struct OpenPanels {
    int shown = 0;
    int pauses = 0;
};
// Sums over both cockpits, so a panel wrongly opened in the hidden one as well shows up as 2 where
// a test expects 1.
OpenPanels CountOpenPanels(const VehicleController& aircraft) {
    OpenPanels open;
    for (const auto& cockpit : Cockpits(aircraft)) {
        const auto warnings = cockpit->GetInstrument<FlightWarnings>();
        for (const auto& panel :
             {warnings->engineFailPanel, warnings->flapsFailPanel, warnings->gearFailPanel, warnings->fuelLeakPanel}) {
            // Reads the panel's own active flag and not its state in the hierarchy. A panel inside
            // a hidden cockpit would look closed by the latter even if it were still open.
            open.shown += panel->GetSceneObject().IsActiveSelf() ? 1 : 0;
            open.pauses += panel->HoldsPause() ? 1 : 0;
        }
    }
    return open;
}

} // namespace

// The route flight as the app flies it, its failures forced through the debug console.
TEST(CockpitFailurePanels, OnePanelPausesOnceInTheShownCockpitAndItsCloseGivesTheFlightBack) {
    Tests::FlightGame game;
    auto mode = game.Fly();
    ASSERT_TRUE(mode);
    Tests::ScreenDriver driver{game.engine};
    const auto aircraft = mode->ActiveAircraft();
    const auto bcm = aircraft->Bcm();
    auto& console = Source::System::DebugConsole::Instance();
    // An ASSERT inside a lambda leaves the lambda alone, not the test. The frame after the action
    // gives the damage and its panel time to appear, even though an open panel has stopped the
    // game's time.
    const auto fail = [&](const char* action) {
        ASSERT_TRUE(console.RunAction(action)) << action;
        game.engine.StepFrames(1);
    };
    // Both cockpits exist, the landscape one shown.
    OrientationChangedEvent(Portrait).Call();
    game.engine.StepFrames(1);
    OrientationChangedEvent(Landscape).Call();
    game.engine.StepFrames(1);
    ASSERT_EQ(Cockpits(*aircraft).size(), 2u);
    ASSERT_EQ(Engine::Time::TimeScale(), 1);

    fail("ForceEngineFail");
    EXPECT_EQ(CountOpenPanels(*aircraft).shown, 1);
    EXPECT_EQ(CountOpenPanels(*aircraft).pauses, 1);
    EXPECT_TRUE(aircraft->InstrumentCluster()
                    ->GetInstrument<FlightWarnings>()
                    ->engineFailPanel->GetSceneObject()
                    .IsActiveInHierarchy());
    EXPECT_EQ(Engine::Time::TimeScale(), 0);
    // The pause has to reach the aircraft too, not just the clock, so closing the panel must bring
    // both back.
    EXPECT_FALSE(bcm->IsSimulated());
    // The click goes to whatever lies on top at that spot. With the panel open it must not reach
    // the turn button underneath.
    driver.Click("Orientation Button");
    game.engine.StepFrames(2);
    EXPECT_EQ(aircraft->InstrumentCluster(), aircraft->LandscapeCockpit()) << "the panel covers the turn button";
    driver.Click("EngineFailPanel/Card/Close");
    EXPECT_EQ(CountOpenPanels(*aircraft).shown, 0);
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    EXPECT_TRUE(bcm->IsSimulated());

    // Turned while open: the panel, and its one pause, move to the cockpit now shown.
    fail("ForceEngineFail");
    // Sent as an event because the pointer can't reach the turn button under the panel. The old
    // cockpit has to give up its panel and pause as the new one takes them, or a count would read
    // 2.
    OrientationChangedEvent(Portrait).Call();
    game.engine.StepFrames(1);
    ASSERT_EQ(aircraft->InstrumentCluster(), aircraft->PortraitCockpit());
    EXPECT_EQ(CountOpenPanels(*aircraft).shown, 1);
    EXPECT_EQ(CountOpenPanels(*aircraft).pauses, 1);
    EXPECT_EQ(Engine::Time::TimeScale(), 0);
    driver.Click("EngineFailPanel/Card/Close");
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    EXPECT_TRUE(bcm->IsSimulated());

    // Two at once, closed in turn.
    fail("ForceEngineFail");
    // The second failure arrives while the first has already paused the game. Each panel holds a
    // pause of its own, so time may run again only when the last one is closed, whatever the
    // order.
    fail("ForceFlapsFail");
    EXPECT_EQ(CountOpenPanels(*aircraft).shown, 2);
    driver.Click("FlapsFailPanel/Card/Close");
    EXPECT_EQ(Engine::Time::TimeScale(), 0) << "the engine's panel still holds its pause";
    driver.Click("EngineFailPanel/Card/Close");
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    EXPECT_TRUE(bcm->IsSimulated());
    EXPECT_EQ(CountOpenPanels(*aircraft).pauses, 0);

    // The damage routine runs on once the player has left: no one to tell.
    mode->ExitAircraft();
    game.engine.StepFrames(2);
    // Whatever time scale leaving the aircraft has set is the one to keep, so it is read here and
    // not taken to be 1.
    const float scale = Engine::Time::TimeScale();
    // The action itself must still be accepted, as the helper asserts. What must be absent is a
    // panel or a change of time scale.
    fail("ForceLandingGearFail");
    EXPECT_EQ(CountOpenPanels(*aircraft).shown, 0);
    EXPECT_EQ(Engine::Time::TimeScale(), scale);
}

namespace {

// The starter on the strip with its cockpit, the engine running on the apron.
class CockpitWarnings : public ::testing::Test {
public:
    // The engine is started directly and not by the key, and then has half a second to run before
    // a test begins. The two frames before it bring the cockpit up.
    explicit CockpitWarnings(const Engine::PlatformOptions& options = {}) : engine({}, options) {
        Content::RegisterContent();
        flight = StripFlight::SetUp(1);
        aircraft = flight.aircraft;
        bcm = aircraft->Bcm();
        engine.StepFrames(2);
        bcm->EngineOn();
        engine.StepFrames(30);
    }

    InstrumentCluster& Shown() { return *aircraft->InstrumentCluster(); }
    // Bound to the cockpit shown at the moment of the call. A reference kept across a turn would
    // go on reading the hidden cockpit, so the tests call this again each time.
    ControlLightAssembly& Lights() { return *Shown().GetInstrument<ControlLightAssembly>(); }
    FlightWarnings& Warnings() { return *Shown().GetInstrument<FlightWarnings>(); }
    SoundModule& Sounds() { return *bcm->Sounds(); }
    // Gives the damage system's own part, so a test can fail, destroy or repair it without going
    // through the debug console.
    Source::Aircrafts::IIntegrityAwareComponent& Part(ComponentType type) {
        return *bcm->GetDamage()->GetComponent(type);
    }
    // The text belongs to the kind of light used for fuel, hence the cast. It holds for the fuel
    // light's indicator and isn't a general way to read the others.
    std::string FuelText() { return Lights().lowFuel.indicator.Cast<TextIndicatorLight>()->label->GetText(); }
    bool PermanentAlarmPlays() { return Sounds().permanentAlarm->IsPlaying(); }

    Tests::LogCapture logs;
    Tests::HeadlessEngine engine;
    Tests::ScreenDriver driver{engine};
    StripFlight flight;
    Ref<VehicleController> aircraft;
    Ref<Source::Aircrafts::BodyControlModule> bcm;
};

} // namespace

TEST_F(CockpitWarnings, TheFuelLightEntersEachStateOnceWithItsTextAndItsBell) {
    ASSERT_TRUE(bcm->EngineRunning());
    auto& fuel = *bcm->GetFuelSystem();
    // Marks where the play history stands now, so that sounds made during the set-up aren't
    // counted.
    const std::size_t plays = PlaysSoFar();
    const auto bells = SoundModule::ShortBellsRequested();
    EXPECT_EQ(Lights().lowFuel.fuelStatus, FuelStatus::Ok);

    // Normal to critical: on, the low text, one short bell of eight clips.
    fuel.SetCurrentFuel(0.1f * fuel.MaxFuelCapacity());
    ASSERT_TRUE(bcm->FuelCritical());
    // Eight seconds leave the bell time to play its eight clips. One request with eight plays
    // shows that the light asked once and the repeats belong to the bell.
    engine.StepSeconds(8);
    EXPECT_EQ(Lights().lowFuel.fuelStatus, FuelStatus::Low);
    EXPECT_EQ(Lights().lowFuel.currentStatus, IndicatorStatus::On);
    EXPECT_EQ(FuelText(), "LOW FUEL");
    EXPECT_EQ(SoundModule::ShortBellsRequested() - bells, 1u);
    EXPECT_EQ(Plays("AlarmShort", plays), 8u);
    EXPECT_FALSE(PermanentAlarmPlays());

    // Empty: the critical colour, the no-fuel text, the permanent bell.
    fuel.SetCurrentFuel(0);
    engine.StepFrames(2);
    EXPECT_EQ(Lights().lowFuel.fuelStatus, FuelStatus::Empty);
    EXPECT_EQ(Lights().lowFuel.indicator.Cast<TextIndicatorLight>()->label->GetColor(),
              Lights().lowFuel.indicator.Cast<TextIndicatorLight>()->criticalColor);
    EXPECT_EQ(FuelText(), "NO FUEL");
    // This is the number of requests now held for the permanent bell, not how often it rang. It
    // has to go back to 0 before the bell falls silent.
    EXPECT_EQ(Sounds().PermanentAlarms(), 1);
    EXPECT_TRUE(PermanentAlarmPlays());
    // Sixty more frames with the tank still empty. A light that asked on each tick would have
    // pushed the count far above 1.
    engine.StepSeconds(1);
    EXPECT_EQ(Sounds().PermanentAlarms(), 1) << "asked for once, not every tick";

    // Refuelled: off, the bell withdrawn once, silent.
    fuel.Refill();
    // An empty tank may have stopped the engine, and filling it isn't taken to restart it. The
    // check avoids switching on an engine that still runs.
    if (!bcm->EngineRunning()) {
        bcm->EngineOn();
    }
    engine.StepFrames(2);
    EXPECT_EQ(Lights().lowFuel.fuelStatus, FuelStatus::Ok);
    EXPECT_EQ(Lights().lowFuel.currentStatus, IndicatorStatus::Off);
    EXPECT_EQ(Sounds().PermanentAlarms(), 0);
    EXPECT_FALSE(PermanentAlarmPlays());

    // A leak with the fuel critical: the leak text and one short bell over ten seconds, not one a tick.
    fuel.SetCurrentFuel(0.1f * fuel.MaxFuelCapacity());
    // Two frames with the fuel critical let the low state ring its own bell first. Without them
    // that bell could be mistaken for the leak's.
    engine.StepFrames(2);
    Part(ComponentType::FuelSystem).FailComponent();
    // Read after the part has failed but before a frame has run, so the bell counted is the one
    // the light asks for in its ticks.
    const auto before = SoundModule::ShortBellsRequested();
    engine.StepSeconds(10);
    EXPECT_EQ(Lights().lowFuel.fuelStatus, FuelStatus::Leak);
    EXPECT_EQ(FuelText(), "FUEL LEAK");
    EXPECT_EQ(SoundModule::ShortBellsRequested() - before, 1u);
}

TEST_F(CockpitWarnings, EachLightFollowsItsPartAndOnlyACriticalOneHoldsThePermanentBell) {
    // Bells are compared with this one mark throughout, so the expected differences add up: flaps
    // make it 1 and the engine 2.
    const auto bells = SoundModule::ShortBellsRequested();
    // The brakes: a warning without a bell.
    bcm->ForceEngageBrakes();
    engine.StepFrames(1);
    EXPECT_EQ(Lights().brakes.currentStatus, IndicatorStatus::On);
    EXPECT_EQ(SoundModule::ShortBellsRequested(), bells);

    Part(ComponentType::Flaps).FailComponent();
    engine.StepFrames(1);
    EXPECT_EQ(Lights().flaps.currentStatus, IndicatorStatus::On);
    EXPECT_EQ(SoundModule::ShortBellsRequested() - bells, 1u);
    Part(ComponentType::Engine).FailComponent();
    engine.StepFrames(1);
    EXPECT_EQ(Lights().engineStatus.currentStatus, IndicatorStatus::On);
    EXPECT_EQ(SoundModule::ShortBellsRequested() - bells, 2u);
    // Two failed parts are lit but neither is critical, so the permanent bell has no request yet.
    EXPECT_EQ(Sounds().PermanentAlarms(), 0);

    // The same part goes from failed to destroyed, and its light from On to Critical. That step is
    // what brings the first request for the permanent bell.
    Part(ComponentType::Flaps).DestroyComponent();
    engine.StepFrames(1);
    EXPECT_EQ(Lights().flaps.currentStatus, IndicatorStatus::Critical);
    EXPECT_EQ(Sounds().PermanentAlarms(), 1);
    engine.StepFrames(30);
    EXPECT_EQ(Sounds().PermanentAlarms(), 1) << "asked for once";

    // The hidden cockpit keeps its lights but lets its bell go; the shown one asks for its own.
    OrientationChangedEvent(Portrait).Call();
    engine.StepFrames(2);
    const auto landscape = aircraft->LandscapeCockpit()->GetInstrument<ControlLightAssembly>();
    EXPECT_FALSE(landscape->IsSounding());
    EXPECT_EQ(landscape->flaps.currentStatus, IndicatorStatus::Critical);
    EXPECT_EQ(Lights().flaps.currentStatus, IndicatorStatus::Critical);
    // Still 1 and not 2: the cockpit being hidden gives up its request before or as the shown one
    // makes its own. A request left behind would keep the bell ringing after the repair below.
    EXPECT_EQ(Sounds().PermanentAlarms(), 1);
    OrientationChangedEvent(Landscape).Call();
    engine.StepFrames(2);
    EXPECT_EQ(Sounds().PermanentAlarms(), 1);

    // Repaired: the flaps' light lets go of its own request, once.
    Part(ComponentType::Flaps).RepairComponent();
    // The engine is still failed, but that isn't critical, so the flaps' request was the last one
    // and the count returns to 0.
    engine.StepFrames(2);
    EXPECT_EQ(Lights().flaps.currentStatus, IndicatorStatus::Off);
    EXPECT_EQ(Sounds().PermanentAlarms(), 0);

    // After a crash the bell is stopped every tick while the lights go on with the engine off.
    bcm->EngineOff();
    bcm->GetDamage()->Crash();
    bcm->GetFlightTracker()->Crashed(false);
    engine.StepFrames(2);
    EXPECT_FALSE(bcm->EngineRunning());
    EXPECT_EQ(Lights().engineStatus.currentStatus, IndicatorStatus::Critical);
    EXPECT_EQ(Lights().flaps.currentStatus, IndicatorStatus::Critical);
    EXPECT_EQ(Sounds().PermanentAlarms(), 0);
    EXPECT_FALSE(PermanentAlarmPlays());
}

TEST_F(CockpitWarnings, AStallRingsOnceAndAnOverspeedHoldsThePermanentBellWhileItLasts) {
    const auto bells = SoundModule::ShortBellsRequested();
    const Vec2 at = aircraft->GetSceneObject().GetPosition();
    // High up and almost standing still, the aircraft counts as flying but has too little speed
    // for lift. On the ground the same speed would be no stall.
    aircraft->GetSceneObject().SetPosition({at.x, 200});
    bcm->SetBodyVelocity({1, 0});
    engine.StepFrames(2);
    ASSERT_TRUE(bcm->IsStalling());
    ASSERT_TRUE(bcm->EngineRunning());
    EXPECT_EQ(Lights().stallingIndicator.currentStatus, IndicatorStatus::On);
    EXPECT_EQ(SoundModule::ShortBellsRequested() - bells, 1u);

    // Crosses the limit from above and then from below, one frame each way. The light must follow
    // within that frame and take its bell request with it.
    bcm->SetBodyVelocity({bcm->OverSpeedAirSpeed() + 5, 0});
    engine.StepFrames(1);
    EXPECT_EQ(Lights().overspeed.currentStatus, IndicatorStatus::Critical);
    EXPECT_EQ(Sounds().PermanentAlarms(), 1);
    bcm->SetBodyVelocity({bcm->OverSpeedAirSpeed() - 10, 0});
    engine.StepFrames(1);
    EXPECT_EQ(Lights().overspeed.currentStatus, IndicatorStatus::Off);
    EXPECT_EQ(Sounds().PermanentAlarms(), 0);
}

TEST_F(CockpitWarnings, TheTerrainBannerRingsPerEventAndShowsTheMilesToTheImpact) {
    const auto bells = SoundModule::ShortBellsRequested();
    const Vec2 at = bcm->Body().Body().Position();
    // Brings the portrait cockpit into being and hides it again, so that two sets of instruments
    // hear the events below and a doubled bell would be noticed.
    OrientationChangedEvent(Portrait).Call();
    engine.StepFrames(1);
    OrientationChangedEvent(Landscape).Call();
    engine.StepFrames(1);
    // The offsets make a 3-4-5 triangle: 600 across and 800 down are 1000 m to the impact, the
    // distance the label is worked out from.
    FlightEvents::TerrainImminentEvent(true, {at.x + 600, at.y - 800}).Call();
    engine.StepFrames(2);
    EXPECT_TRUE(Warnings().terrainWarning.IsWarningActive());
    EXPECT_EQ(Warnings().terrainWarning.mainCanvasGroup->GetAlpha(), 1);
    // 1000 m: 5.63 pseudo-miles, shown whole; the line only with the better terrain warning.
    EXPECT_EQ(Warnings().terrainWarning.additionalLabelText->GetText(), "5 MILES");
    EXPECT_FALSE(Warnings().terrainWarning.additionalLabelText->GetSceneObject().IsActiveSelf());
    flight.mode->FlightEnhancements().Toggle(
        Source::Aircrafts::FlightEnhancements::Enhancement::WithBetterTerrainWarning);
    // Has the instruments take in the enhancement at once; a frame alone isn't relied on to show
    // the line.
    Shown().UpdateInstruments();
    EXPECT_TRUE(Warnings().terrainWarning.additionalLabelText->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(SoundModule::ShortBellsRequested() - bells, 1u) << "the hidden cockpit rings nothing";
    // No frame runs between this event and the check, so the bell must be asked for while the
    // event is being handled.
    FlightEvents::TerrainImminentEvent(true, {at.x + 600, at.y - 800}).Call();
    EXPECT_EQ(SoundModule::ShortBellsRequested() - bells, 2u) << "every event rings, the banner on or not";
    // The position plays no part when the warning is withdrawn, so it is left empty. The frame
    // after it is for the banner's alpha, which the ticks bring to 0.
    FlightEvents::TerrainImminentEvent(false, {}).Call();
    engine.StepFrames(1);
    EXPECT_FALSE(Warnings().terrainWarning.IsWarningActive());
    EXPECT_EQ(Warnings().terrainWarning.mainCanvasGroup->GetAlpha(), 0);

    FlightEvents::VehicleInCloudEvent(true).Call();
    FlightEvents::VehicleOutOfBoundsEvent(true).Call();
    engine.StepFrames(1);
    EXPECT_TRUE(Warnings().turbulenceWarning.IsWarningActive());
    EXPECT_TRUE(Warnings().outOfBoundsWarning.IsWarningActive());
    FlightEvents::VehicleInCloudEvent(false).Call();
    FlightEvents::VehicleOutOfBoundsEvent(false).Call();
    // Checked without a frame in between: a banner turned off by an event stops being active at
    // once.
    EXPECT_FALSE(Warnings().turbulenceWarning.IsWarningActive());
    EXPECT_FALSE(Warnings().outOfBoundsWarning.IsWarningActive());

    EXPECT_FALSE(Warnings().maxAltitudeWarning.IsWarningActive());
    // This banner has no event of its own here. It follows the altitude in the ticks, which is why
    // frames are stepped after the move.
    aircraft->GetSceneObject().SetPosition({at.x, bcm->MaxAltitude() + 10});
    engine.StepFrames(2);
    EXPECT_TRUE(Warnings().maxAltitudeWarning.IsWarningActive());

    // A part the cockpit has no panel for reaches the publisher as an error.
    try {
        // A number the panels don't handle is cast to the type on purpose. The error is thrown in
        // the instrument's handler and comes out of Call, so the test can catch it here.
        Source::Aircrafts::Events::ComponentFailedEvent(static_cast<ComponentType>(9)).Call();
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Component Type 9 is unhandled in FlightWarnings Instrument");
    }
}

TEST_F(CockpitWarnings, TheLandingWarningsAllowTheApproachAltitudeFallingToTheRunwayInBothFacings) {
    const auto altitude = Shown().GetInstrument<AltitudeWarning>();
    const auto speed = Shown().GetInstrument<SpeedWarning>();
    ASSERT_TRUE(altitude && speed);
    const auto tracker = bcm->GetFlightTracker();
    const float approach = bcm->LandingApproachAltitude();
    ASSERT_GT(approach, 10);
    const float pMin = tracker->ArrivalAirportApproachBounds.Min().x;
    const float pMax = tracker->ArrivalAirportApproachBounds.Max().x;
    const float aMin = tracker->ArrivalAirportBounds.Min().x;
    const float aMax = tracker->ArrivalAirportBounds.Max().x;
    // The approach box must reach out beyond the airport on the left, or the rows for an aircraft
    // coming from that side would have no stretch in which the allowed altitude falls.
    ASSERT_LT(pMin, aMin);
    const Vec2 scale = aircraft->GetSceneObject().GetLocalScale();
    struct Row {
        bool facingLeft;
        float x;
        float y;
        bool warns;
    };
    // Half a metre puts a row just inside or just outside an edge, so the rows test the limits
    // themselves and not merely the middle.
    const float in = 0.5f;
    // The allowed altitude starts at the full approach altitude where the aircraft enters the box
    // and falls towards the runway's far end. With an approach altitude of 60, 58 is quiet and 62
    // warns at the entry, while 2 already warns at the far end. Facing left, entry and far end
    // change sides.
    for (const Row row : {
             Row{false, pMin + in, approach - 2, false}, // the approach box's far edge: the whole altitude
             Row{false, pMin + in, approach + 2, true},
             Row{false, aMax - in, 2, true},              // the runway's far end: nothing above the ground
             Row{false, pMin - in, approach + 50, false}, // before the window
             Row{true, pMax - in, approach - 2, false},
             Row{true, pMax - in, approach + 2, true},
             Row{true, aMin + in, 2, true},
             Row{true, pMax + in, approach + 50, false},
         }) {
        SCOPED_TRACE(::testing::Message() << "left " << row.facingLeft << " x " << row.x << " y " << row.y);
        // The sign of the horizontal scale is the facing. The absolute value is taken first, so
        // the result doesn't depend on which way the aircraft faced before.
        aircraft->GetSceneObject().SetLocalScale({row.facingLeft ? -std::abs(scale.x) : std::abs(scale.x), scale.y});
        aircraft->GetSceneObject().SetPosition({row.x, row.y});
        // Asked directly, with no frame between placing the aircraft and the answer, so gravity
        // can't move it off the position of the row.
        EXPECT_EQ(altitude->CanEnable(), row.warns);
    }

    // Too fast above the flaps' stress speed less half the buffer zone (40 and 10: above 35).
    aircraft->GetSceneObject().SetLocalScale(scale);
    aircraft->GetSceneObject().SetPosition({(aMin + aMax) / 2, 20});
    const float limit = bcm->FlapStressSpeed() - 0.5f * bcm->WingLiftBufferZoneSpeed();
    // One below and one above the limit: with the numbers above, 34 stays quiet and 36 warns. Both
    // are tried over the middle of the runway at the original facing.
    bcm->SetBodyVelocity({limit - 1, 0});
    EXPECT_FALSE(speed->CanEnable()) << bcm->AirSpeed();
    bcm->SetBodyVelocity({limit + 1, 0});
    EXPECT_TRUE(speed->CanEnable()) << bcm->AirSpeed();
}

TEST_F(CockpitWarnings, AFailureWhileTheLandingAutopilotFliesLeavesItFlyingOnceClosed) {
    const double flown = Content::Scenes::FlyToApproach(flight, [this] { engine.StepFrames(1); });
    // A negative result means the flight never came within reach of a landing, and the rest of the
    // test would have nothing to engage.
    ASSERT_GE(flown, 0) << "never in reach of an automatic landing";
    engine.StepFrames(1);
    const auto landing = Shown().GetInstrument<AutoLandingControls>();
    ASSERT_EQ(landing->CurrentState(), AutoLandingControls::State::Ready);
    driver.Click("AutoLandingControls/Button");
    ASSERT_TRUE(bcm->LandingAutoPilotEngaged());
    engine.StepFrames(30);
    // The autopilot is flying the approach, so advice on altitude and speed meant for the pilot
    // must stay off.
    EXPECT_FALSE(Shown().GetInstrument<AltitudeWarning>()->CanEnable());
    EXPECT_FALSE(Shown().GetInstrument<SpeedWarning>()->CanEnable());

    bcm->GetDamage()->ForceFlapsFail();
    // No frame has run since the failure, so the panel and its pause have to come within that
    // call.
    EXPECT_EQ(Engine::Time::TimeScale(), 0);
    driver.Click("FlapsFailPanel/Card/Close");
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    EXPECT_TRUE(bcm->LandingAutoPilotEngaged());
    // Closing a panel normally sets the aircraft simulating again. Under the autopilot that would
    // take the body out of its hands, so the type has to remain Kinematic.
    EXPECT_EQ(bcm->Body().Body().Type(), Engine::BodyType::Kinematic) << "still the autopilot's, not resumed";

    // The arrival's airspace makes the button Ready before the tick has asked the autopilot: a tap then engages
    // nothing a second time.
    const auto plans = [this] {
        const auto infos = logs.Messages(Engine::LogLevel::Information);
        return std::count_if(infos.begin(), infos.end(), [](const std::string& m) {
            return m.find("Creating approach path") != std::string::npos;
        });
    };
    ASSERT_EQ(plans(), 1);
    FlightEvents::EnteredAirportAirspaceEvent(true).Call();
    ASSERT_EQ(landing->CurrentState(), AutoLandingControls::State::Ready);
    // Pressed by calling the handler and with no frame since the event, so the button is Ready
    // while its tick hasn't yet asked the autopilot.
    landing->OnButtonPressed();
    EXPECT_NE(landing->CurrentState(), AutoLandingControls::State::Active);
    EXPECT_EQ(plans(), 1) << "no second approach planned";
    EXPECT_TRUE(bcm->LandingAutoPilotEngaged());
}

TEST_F(CockpitWarnings, ATapInReadyBeforeTheTickHasAskedEngagesNothing) {
    OrientationChangedEvent(Portrait).Call();
    engine.StepFrames(1);
    OrientationChangedEvent(Landscape).Call();
    engine.StepFrames(1);
    const auto landing = Shown().GetInstrument<AutoLandingControls>();
    const std::size_t plays = PlaysSoFar();
    // The flight is marked as having left its departure airport although it still stands on the
    // strip. The autopilot can't engage from there, which the next line confirms, yet the event
    // below turns the button Ready.
    bcm->GetFlightTracker()->SetFlag(Source::Aircrafts::Tracking::FlightStatus::LeftDepartureAirport);
    ASSERT_FALSE(bcm->GetLandingAutoPilot()->CanEngage());
    FlightEvents::EnteredAirportAirspaceEvent(true).Call();
    ASSERT_EQ(landing->CurrentState(), AutoLandingControls::State::Ready);
    // Both cockpits' buttons hear the event, but one chime is counted, from the shown cockpit.
    EXPECT_EQ(Plays("ChimeReady", plays), 1u) << "the hidden cockpit's button chimes unheard";
    landing->OnButtonPressed();
    EXPECT_FALSE(bcm->LandingAutoPilotEngaged());
    // The button stays Ready and doesn't turn Active, so what it shows still agrees with the
    // autopilot.
    EXPECT_EQ(landing->CurrentState(), AutoLandingControls::State::Ready);
}

namespace {

// Drawn frames for a person to look at (artefacts/*.png), not compared: every warning forced on at once.
void ShootWarnings(Engine::ScreenOrientation orientation, const char* name) {
    Engine::PlatformOptions options = Tests::OffscreenOptions();
    options.orientation = orientation;
    // Supplies the empty test body the fixture needs to be built by hand with other platform
    // options. Being derived, it can also reach the engine for the pictures.
    struct Shooting : CockpitWarnings {
        explicit Shooting(const Engine::PlatformOptions& o) : CockpitWarnings(o) {}
        void TestBody() override {}
        void Shoot(const std::string& file) {
            // Drawing is switched on for the single frame to be saved. The result is checked after
            // that frame, since the request alone writes nothing.
            engine.Loop().SetHeadless(false);
            engine.Platform().RequestScreenshot("artefacts/" + file);
            engine.StepFrames(1);
            engine.Loop().SetHeadless(true);
            EXPECT_EQ(engine.Platform().LastScreenshotWritten(), true) << file;
        }
    } run(options);
    const bool portrait = Engine::IsPortrait(orientation);
    auto camera = Engine::SceneObject::Create("Main Camera");
    camera->SetTag(Engine::Camera::MainCameraTag);
    auto lens = camera->AddComponent<Engine::Camera>();
    lens->backgroundColor = Engine::Color::FromRgb(0x7EC8F0);
    lens->SetOrthographicSize(portrait ? 16 : 9);
    const Vec2 at = run.aircraft->GetSceneObject().GetPosition();
    camera->SetPosition({at.x + 3, at.y + (portrait ? -2.0f : 2.0f)});

    FlightWarnings& warnings = run.Warnings();
    // The terrain banner is taken by itself before the other warnings come on, and in landscape
    // alone, as the file name carries no orientation.
    if (!portrait) {
        FlightEvents::TerrainImminentEvent(true, {at.x + 600, at.y - 800}).Call();
        // The line with the miles is shown by hand because the enhancement that would show it
        // isn't switched on in this scene.
        warnings.terrainWarning.additionalLabelText->GetSceneObject().SetActive(true);
        run.engine.StepFrames(3);
        run.Shoot("TerrainBanner.png");
    }
    // Every light lit by forced states, the assembly frozen so its tick keeps them.
    ControlLightAssembly& lights = run.Lights();
    // Has to come before the commands below: a tick in between would set the lights back to the
    // true state of the parts.
    lights.Disable();
    // The fuel light's unit has a type of its own, so its pointer is converted to let the list
    // have a single pointer type.
    for (ControlUnit* unit :
         {&lights.stallingIndicator, &lights.flaps, static_cast<ControlUnit*>(&lights.lowFuel), &lights.brakes}) {
        unit->indicator->CommandOnState();
    }
    for (ControlUnit* unit : {&lights.engineStatus, &lights.rpmCritical, &lights.overspeed}) {
        unit->indicator->CommandCriticalState();
    }
    warnings.SetEnableTick(false); // keeps the maximum-altitude banner on
    const Ref<Engine::Component> owner(warnings);
    FlightEvents::TerrainImminentEvent(true, {at.x + 600, at.y - 800}).Call();
    warnings.terrainWarning.additionalLabelText->GetSceneObject().SetActive(true);
    warnings.turbulenceWarning.TurnOn(owner);
    warnings.outOfBoundsWarning.TurnOn(owner);
    warnings.maxAltitudeWarning.TurnOn(owner);
    const auto landing =
        run.Shown().GetSceneObject().GetComponentInChildren<Source::Aircrafts::Instruments::LandingWarningsController>(
            true);
    // Stops the controller before its warnings are switched on, or its next tick could hide them
    // again, since the aircraft is parked and not landing.
    landing->SetEnableTick(false);
    for (const auto& warning : landing->warnings) {
        warning->GetSceneObject().SetActive(true);
    }
    run.engine.StepFrames(3);
    run.Shoot(std::string("CockpitWarnings") + name + ".png");
    // Comes last because the failure opens a panel over the cockpit and pauses the game, which
    // would spoil the picture of the warnings.
    if (!portrait) {
        run.bcm->GetDamage()->ForceEngineFail();
        run.engine.StepFrames(2);
        run.Shoot("FailurePanelEngine.png");
    }
}

} // namespace

TEST(CockpitWarningsScreenshots, EveryWarningLitInBothCockpitsAndTheEnginePanel) {
    // Each call has its own engine and flight, so warnings forced on in the first don't carry over
    // to the second.
    ShootWarnings(Engine::ScreenOrientation::LandscapeLeft, "Landscape");
    ShootWarnings(Engine::ScreenOrientation::Portrait, "Portrait");
}
