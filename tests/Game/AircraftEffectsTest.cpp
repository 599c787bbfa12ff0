/*
 * Checks what an aircraft lets the player hear, see and feel, by driving a parked aircraft in a
 * headless engine and reading the results back from the audio device, the renderers and the
 * haptics history. A test switches the engine, raises a flight event or calls a contact handler,
 * steps frames where the effect needs time, and then compares. The calendar and the haptics switch
 * are shared by the whole process, so what a test changes there has to be put back. Sounds are
 * counted from a mark taken just before the action.
 */
#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/SilentAudioDevice.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/Haptics.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Camera/LookAheadTimer.h"
#include "Source/Aircrafts/Effects/EngineEffectsModule.h"
#include "Source/Aircrafts/Effects/LightController.h"
#include "Source/Aircrafts/Effects/SoundModule.h"
#include "Source/Aircrafts/FuelSystem.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Environment/Calendar.h"
#include "tests/Game/StarterOnTheStrip.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/SoundHistory.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace Content::Scenes;
using Engine::Vec2;
using Source::Aircrafts::Effects::LightController;
using Source::Aircrafts::Effects::PropellerEffectsModule;
using Source::Aircrafts::Effects::SoundModule;
using Source::Aircrafts::Tracking::FlightStatus;
namespace FlightEvents = Source::Aircrafts::Tracking::Events;

namespace {

// These ids choose the aircraft the fixture builds. The engine sound test expects the jet loop for
// 5 and the propeller loop for 1.
constexpr int OrvoS2 = 1;
constexpr int SerethJet8 = 5;

// Gives null both for an empty source and for a sound the device does not know, and the tests read
// null as "not sounding". Look the state up again after stepping frames instead of keeping the
// pointer.
const Engine::SoundState* StateOf(const Engine::Ref<Engine::SoundSource>& source) {
    return source ? Engine::Audio::Device().Find(source->Sound()) : nullptr;
}

using Tests::Plays;
using Tests::PlaysSoFar;

// One aircraft parked on the strip, two frames after its spawn, by day in calm air.
class OnTheStrip : public Tests::StarterOnTheStrip {
public:
    // Sets the day after the base has built the scene, so a case that wants night must change the
    // calendar after constructing the fixture.
    explicit OnTheStrip(int id) : StarterOnTheStrip(nullptr, Source::Data::WindDirection::Left, id) {
        Source::Environment::Calendar::Shared().SetIsDayTime(true);
        sounds = bcm->Sounds();
    }
    // The calendar outlives the fixture, so a night set by one case would otherwise reach the next
    // test.
    ~OnTheStrip() { Source::Environment::Calendar::Shared().SetIsDayTime(true); }
    // A copy would run the destructor too and turn the shared calendar back to day while the first
    // fixture is still in use.
    OnTheStrip(const OnTheStrip&) = delete;
    OnTheStrip& operator=(const OnTheStrip&) = delete;

    /// Runs the engine at `rpm` until it gets there, the aircraft held in level flight above the runway.
    void RunAt(int rpm) {
        // The engine must already be on and `rpm` must lie between idle and red line. Otherwise
        // the target is ignored or clamped and the loop below runs to its limit.
        bcm->ChangeEngineRpm(rpm);
        // The limit ends the wait if the rpm is not reached. No failure is reported here, so the
        // caller's own checks have to notice it.
        for (int frame = 0; frame < 1200 && bcm->EngineRpm() != rpm; ++frame) {
            FlyAt({0, 50}, {30, 0});
        }
        // One more frame lets the per-frame effects, such as the pitch, work from the final rpm.
        FlyAt({0, 50}, {30, 0});
    }
    // The name must belong to an object that exists on the aircraft, as the lookup result is used
    // without a null test.
    Engine::Ref<Engine::SpriteRenderer> Light(const char* name) const {
        return aircraft->GetSceneObject().Find(name)->GetComponent<Engine::SpriteRenderer>();
    }

    Engine::Ref<SoundModule> sounds;
};

// The parameter is the aircraft id handed to the fixture.
class EngineSound : public ::testing::TestWithParam<int> {};

} // namespace

// The kind's loop starts at pitch 1 with the engine, follows the rpm from the next frame and stops with the engine.
TEST_P(EngineSound, LoopsAtPitchOneThenFollowsTheRpmAndStopsWithTheEngine) {
    OnTheStrip strip(GetParam());
    auto& bcm = *strip.bcm;
    bcm.EngineOn();
    const Engine::SoundState* state = StateOf(strip.sounds->engineSoundSource);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->clip->Name(), GetParam() == SerethJet8 ? "EngineJet" : "EnginePropeller");
    EXPECT_TRUE(state->settings.loop);
    // No frame has run since the start, so this is the pitch the loop begins with, not one
    // computed from the rpm.
    EXPECT_EQ(state->settings.pitch, 1);
    strip.RunAt(bcm.EngineRedlineRpm());
    state = StateOf(strip.sounds->engineSoundSource);
    ASSERT_NE(state, nullptr);
    // Both casts are needed, as an integer division would give 0 below the maximum. For the jet
    // 6500 / 8000 is 0.8125, and 0.25 + 1.75 * 0.8125 gives a pitch of 1.671875.
    const float share = static_cast<float>(bcm.EngineRpm()) / static_cast<float>(bcm.EngineMaxRpm());
    EXPECT_NEAR(state->settings.pitch, 0.25f + 1.75f * share, 1e-4f);
    if (GetParam() == SerethJet8) {
        EXPECT_NEAR(state->settings.pitch, 1.671875f, 1e-4f) << "6500 of 8000";
    }
    EXPECT_TRUE(state->Advancing());
    bcm.EngineOff();
    EXPECT_EQ(StateOf(strip.sounds->engineSoundSource), nullptr);
    EXPECT_FALSE(bcm.EngineEffects()->IsEnabled()) << "no frame update while the engine is off";
}

// The lambda names the two runs Starter and Jet, so a failure shows the aircraft instead of an
// index.
INSTANTIATE_TEST_SUITE_P(StarterAndJet, EngineSound, ::testing::Values(OrvoS2, SerethJet8),
                         [](const auto& aircraft) { return aircraft.param == OrvoS2 ? "Starter" : "Jet"; });

// With a nearly empty tank the propeller's speed and the engine's pitch follow the sputter curve over the sine of
// the game clock.
TEST(EngineSputter, PropellerAndPitchWobbleByTheCurveOnANearlyEmptyTank) {
    OnTheStrip strip(OrvoS2);
    auto& bcm = *strip.bcm;
    bcm.EngineOn();
    strip.RunAt(bcm.EngineIdleRpm() + 1000);
    // Only the propeller module exposes the angle and the curve read below, so the cast has to
    // succeed before the test can go on.
    auto propeller = bcm.EngineEffects().Cast<PropellerEffectsModule>();
    ASSERT_TRUE(propeller);
    auto fuel = bcm.GetFuelSystem();
    fuel->SetCurrentFuel(bcm.FuelCapacity() * 0.2f);
    ASSERT_TRUE(bcm.FuelCritical());
    const auto& curve = propeller->propeller.damagedRotationSpeedEffectCurve;
    // The bounds start the wrong way round so that the first measured factor replaces both.
    float lowest = 10, highest = -10;
    // At 60 frames a second this is 7 s, a little more than the sine's period of about 6.28 s.
    for (int frame = 0; frame < 420; ++frame) {
        fuel->SetCurrentFuel(bcm.FuelCapacity() * 0.2f); // held near critical, not run dry
        // Read before the step, because the turn is measured as the difference across one frame.
        const float before = propeller->propeller.Angle();
        strip.engine.StepFrames(1);
        const float rpm = static_cast<float>(bcm.EngineRpm());
        // Adding 360 before the remainder handles the wrap: from 350 to 10 degrees gives 10 - 350
        // + 360 = 20. A turn of 360 degrees or more within one frame would be read too short.
        const float turned = std::fmod(propeller->propeller.Angle() - before + 360.0f, 360.0f);
        // At factor 1 the propeller turns as many degrees a second as the engine has rpm. At 1800
        // rpm and 1/60 s that is 30 degrees, so a measured 15 would give a factor of 0.5.
        const float factor = turned / (rpm * Engine::Time::Delta());
        // Evaluated after the step, so that it uses the same game time as the frame that moved the
        // propeller.
        const float expected = curve.Evaluate(static_cast<float>(std::sin(Engine::Time::GameTime())));
        // An assertion, so the first wrong frame ends the test instead of repeating the failure
        // for the remaining frames.
        ASSERT_NEAR(factor, expected, 0.03f) << "frame " << frame;
        const Engine::SoundState* state = StateOf(strip.sounds->engineSoundSource);
        ASSERT_NE(state, nullptr);
        // The pitch is checked against the measured factor, which ties sound and propeller to the
        // same wobble. With factor 0.5 at a quarter of the maximum rpm it is 0.25 + 1.75 * 0.125 =
        // 0.46875.
        EXPECT_NEAR(state->settings.pitch, 0.25f + 1.75f * factor * rpm / static_cast<float>(bcm.EngineMaxRpm()),
                    0.02f);
        lowest = std::min(lowest, factor);
        highest = std::max(highest, factor);
    }
    // Without a real swing the comparisons above would also pass on a flat curve.
    EXPECT_GT(highest - lowest, 0.3f) << "seven seconds cover the sine's swing";
}

// The action is a plain function pointer, so its lambda cannot capture and gets what it needs
// through the two parameters.
struct BoardCase {
    const char* name;
    void (*act)(SoundModule& board, OnTheStrip& strip);
};

// The sound board's bells, pause and one-shot sounds.
TEST(SoundBoard, BellsPauseAndOneShotSoundsBehaveAsTheCockpitNeedsThem) {
    const BoardCase cases[] = {
        {"two permanent requests need two stops, a forced stop silences at once",
         [](SoundModule& board, OnTheStrip&) {
             // Requests are counted: two triggers make 2, the first stop leaves 1 and the alarm
             // rings on, the second reaches 0 and silences it.
             board.TriggerPermanentBell();
             board.TriggerPermanentBell();
             board.StopPermanentBell();
             EXPECT_NE(StateOf(board.permanentAlarm), nullptr);
             EXPECT_TRUE(StateOf(board.permanentAlarm)->settings.loop);
             board.StopPermanentBell();
             EXPECT_EQ(StateOf(board.permanentAlarm), nullptr);
             // A surplus stop must leave the count at 0. At -1 the next trigger would only bring
             // it back to 0.
             board.StopPermanentBell();
             EXPECT_EQ(board.PermanentAlarms(), 0) << "never below 0";
             board.TriggerPermanentBell();
             board.TriggerPermanentBell();
             board.ForceStopPermanentBell();
             EXPECT_EQ(StateOf(board.permanentAlarm), nullptr);
             EXPECT_EQ(board.PermanentAlarms(), 0);
         }},
        {"three short bells in one frame ring 24 clips back to back",
         [](SoundModule& board, OnTheStrip& strip) {
             // Marks the plays so far, so that the count at the end covers only the clips started
             // by this case.
             const std::size_t from = PlaysSoFar();
             board.TriggerShortBell();
             board.TriggerShortBell();
             board.TriggerShortBell();
             // The limit of 14 s at 60 frames a second ends the loop if the queue does not drain,
             // and the check after it then fails.
             for (int frame = 0; frame < 60 * 14 && board.QueuedShortBells() > 0; ++frame) {
                 int ringing = 0;
                 // Looks through the sounds on the device instead of the one source, so an
                 // overlapping clip started elsewhere would be found too.
                 for (Engine::SoundId sound : Engine::Audio::Device().Sounds()) {
                     const Engine::SoundState* state = Engine::Audio::Device().Find(sound);
                     ringing += state != nullptr && state->clip->Name() == "AlarmShort" ? 1 : 0;
                 }
                 ASSERT_LE(ringing, 1) << "one clip at a time";
                 strip.engine.StepFrames(1);
             }
             EXPECT_EQ(board.QueuedShortBells(), 0);
             // Three requests add up instead of merging, which makes 8 clips for each of them.
             EXPECT_EQ(Plays("AlarmShort", from), 24u);
         }},
        {"a bell without a clip still drains its repeats, a frame each",
         [](SoundModule& board, OnTheStrip& strip) {
             board.shortAlarm->SetClip(nullptr);
             board.TriggerShortBell();
             // One frame for each repeat and two to spare; 8 repeats would get 10 frames. Without
             // a clip there is no length to wait for, and the queue must still empty.
             strip.engine.StepFrames(board.shortAlarmRepeats + 2);
             EXPECT_EQ(board.QueuedShortBells(), 0);
         }},
        {"a pause mutes the engine loop and the permanent alarm, not a short run",
         [](SoundModule& board, OnTheStrip& strip) {
             // The three sounds must be playing before the pause, because the checks below use
             // their states without a null test.
             strip.bcm->EngineOn();
             board.TriggerPermanentBell();
             board.TriggerShortBell();
             strip.aircraft->PauseSimulation(false);
             EXPECT_TRUE(StateOf(board.engineSoundSource)->settings.muted);
             EXPECT_TRUE(StateOf(board.permanentAlarm)->settings.muted);
             EXPECT_FALSE(StateOf(board.shortAlarm)->settings.muted);
             strip.aircraft->ResumeSimulation();
             EXPECT_FALSE(StateOf(board.engineSoundSource)->settings.muted);
             EXPECT_FALSE(StateOf(board.permanentAlarm)->settings.muted);
         }},
        {"servo and hydraulics do not restart while they play",
         [](SoundModule& board, OnTheStrip& strip) {
             const std::size_t from = PlaysSoFar();
             board.PlayFlapsServo();
             board.PlayGearHydraulics();
             // Two frames are far too few for the clips to end, so the second requests meet sounds
             // that are still playing and must be ignored.
             strip.engine.StepFrames(2);
             board.PlayFlapsServo();
             board.PlayGearHydraulics();
             EXPECT_EQ(Plays("FlapsServo", from), 1u);
             EXPECT_EQ(Plays("GearHydraulics", from), 1u);
             // Waits for the longer of the two clips plus a margin of 0.1 s, so that both have
             // ended before the next request.
             strip.engine.StepSeconds(std::max(board.flapsServoSound->ClipLength(), board.gearSound->ClipLength()) +
                                      0.1);
             board.PlayFlapsServo();
             EXPECT_EQ(Plays("FlapsServo", from), 2u) << "once ended it plays again";
         }},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new aircraft for each case keeps a queued bell or a missing clip from reaching the
        // next one.
        OnTheStrip strip(OrvoS2);
        ASSERT_TRUE(strip.sounds);
        c.act(*strip.sounds, strip);
    }
}

struct WaterCase {
    const char* name;
    float airSpeedOver; ///< m/s above the water-landing air speed
    bool landed;
};

// Entering the sea: the wreck's smoke, the splash, a crash's sound only when the landing failed, the engine loop
// stopped and the water's drag taking hold.
TEST(WaterEffects, SplashWreckAndDragWithinAndBeyondTheWaterLandingLimits) {
    // The two cases differ only in air speed, 5 m/s to either side of the limit, with the same
    // slow sink. The air speed alone therefore decides the outcome.
    const WaterCase cases[] = {{"within the limits", -5, true}, {"too fast", 5, false}};
    for (const WaterCase& c : cases) {
        SCOPED_TRACE(c.name);
        OnTheStrip strip(OrvoS2);
        auto& bcm = *strip.bcm;
        bcm.EngineOn();
        strip.FlyAt({200, 20}, {bcm.WaterLandingAirSpeed() + c.airSpeedOver, -0.5f});
        // The loop has to be sounding before the entry, or its silence afterwards would prove
        // nothing.
        ASSERT_NE(StateOf(strip.sounds->engineSoundSource), nullptr);
        const std::size_t from = PlaysSoFar();
        // The overlap handler is called directly, so the result does not depend on the aircraft
        // actually falling into the sea.
        strip.aircraft->OnOverlapBegin(*strip.flight.strip.sea->GetComponent<Engine::Collider>());
        EXPECT_EQ(strip.aircraft->FlightTracker()->HasCrashed(), !c.landed);
        EXPECT_EQ(StateOf(strip.sounds->engineSoundSource), nullptr);
        auto wreck = strip.aircraft->GetSceneObject().Find("Wreck Smoke")->GetComponent<Engine::ParticleSystem>();
        EXPECT_TRUE(wreck->IsPlaying()) << "the engine's wreck feedback";
        EXPECT_EQ(Plays("Splash", from), 1u);
        EXPECT_EQ(Plays("Crash", from), c.landed ? 0u : 1u);
        strip.engine.StepSeconds(0.5);
        // The drag is sampled twice: after 0.5 s it must lie between 1 and 30, and after 12.5 s it
        // must have reached the full 35.
        EXPECT_GT(strip.Body().LinearDrag(), 1);
        EXPECT_LT(strip.Body().LinearDrag(), 30) << "a ramp, not a jump";
        strip.engine.StepSeconds(12);
        EXPECT_NEAR(strip.Body().LinearDrag(), strip.aircraft->WaterDrag(), 1e-3f);
        EXPECT_EQ(strip.aircraft->WaterDrag(), 35);
    }
}

// A crash shakes the phone once, only with haptics on.
TEST(CrashHaptics, OneVibrationWithHapticsOnNoneWithThemOff) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "haptics on" : "haptics off");
        OnTheStrip strip(OrvoS2);
        // Set after the aircraft is built, and the history is cleared next, so that only the crash
        // can leave an entry.
        Engine::Haptics::SetEnabled(on);
        Engine::Haptics::ClearHistory();
        strip.HoldInTheAir({0, -10}, 30);
        // Terrain is a crash on contact at whatever speed, so both passes crash and only the
        // haptics switch differs.
        strip.aircraft->OnContactBegin(strip.ContactWith(strip.Ground("Terrain", true)));
        ASSERT_TRUE(strip.aircraft->FlightTracker()->HasCrashed());
        const auto& history = Engine::Haptics::History();
        if (on) {
            // An assertion, because the lines below index the first entry.
            ASSERT_EQ(history.size(), 1u);
            EXPECT_FLOAT_EQ(history[0].low, 0.5f);
            EXPECT_FLOAT_EQ(history[0].high, 0);
            EXPECT_FLOAT_EQ(history[0].seconds, 1);
        } else {
            EXPECT_TRUE(history.empty());
        }
        // The haptics state is not part of the fixture, so the vibration is ended and the switch
        // turned on again for later tests.
        Engine::Haptics::Stop();
        Engine::Haptics::SetEnabled(true);
    }
}

namespace {

// The loop applies `night` and `inAirspace` before it calls `act`, and the engine is still off at
// that point.
struct LightsCase {
    const char* name;
    bool night;
    bool inAirspace;
    void (*act)(OnTheStrip& strip);
};

} // namespace

// What each light does through the flight's events, by day and by night.
TEST(AircraftLights, FollowTheEngineTheDarknessAndTheAirspace) {
    const LightsCase cases[] = {
        {"by day, clear, away from airports: beacon and strobe only, dark first, lit one wait later", false, false,
         [](OnTheStrip& strip) {
             strip.bcm->EngineOn();
             EXPECT_FALSE(strip.Light("Navigation Light")->IsEnabled());
             EXPECT_FALSE(strip.Light("Landing Light")->IsEnabled());
             EXPECT_FALSE(strip.Light("Strobe Light")->IsEnabled());
             EXPECT_FALSE(strip.Light("Beacon Light")->IsEnabled());
             // Toggles every 0.45 s (strobe) and 0.65 s (beacon) of game time.
             const struct {
                 double at;
                 bool strobe, beacon;
             } samples[] = {{0.55, true, false}, {0.8, true, true}, {1.1, false, true}, {1.45, true, false}};
             double now = 0;
             // The strobe toggles at 0.45, 0.9 and 1.35 s, the beacon at 0.65 and 1.3 s. At 1.1 s
             // the strobe has toggled twice and is dark, while the beacon has toggled once and is
             // lit. The samples keep at least 0.1 s away from a toggle, so frame rounding does not
             // matter.
             for (const auto& sample : samples) {
                 // The sample times count from the engine start while the step takes a duration,
                 // so the second step is 0.8 - 0.55 = 0.25 s.
                 strip.engine.StepSeconds(sample.at - now);
                 now = sample.at;
                 EXPECT_EQ(strip.Light("Strobe Light")->IsEnabled(), sample.strobe) << sample.at << " s";
                 EXPECT_EQ(strip.Light("Beacon Light")->IsEnabled(), sample.beacon) << sample.at << " s";
             }
             EXPECT_FALSE(strip.Light("Navigation Light")->IsEnabled());
         }},
        {"at night inside the airspace: the landing light at once, the navigation light green", true, true,
         [](OnTheStrip& strip) {
             strip.bcm->EngineOn();
             // No frame is stepped after the start, so these lights must be switched within the
             // call to EngineOn.
             EXPECT_TRUE(strip.Light("Landing Light")->IsEnabled());
             EXPECT_TRUE(strip.Light("Navigation Light")->IsEnabled());
             EXPECT_EQ(strip.Light("Navigation Light")->GetColor(), LightController::Green);
             strip.bcm->EngineOff();
             EXPECT_FALSE(strip.Light("Landing Light")->IsEnabled());
             EXPECT_FALSE(strip.Light("Navigation Light")->IsEnabled());
         }},
        {"entering the airspace by day switches the landing light off", false, false,
         [](OnTheStrip& strip) {
             // Lit by hand, since a start by day leaves this light dark and there would be nothing
             // to switch off.
             strip.Light("Landing Light")->SetEnabled(true);
             FlightEvents::EnteredAirportAirspaceEvent(true).Call();
             EXPECT_FALSE(strip.Light("Landing Light")->IsEnabled());
         }},
        {"a flip with the engine off recolours the unlit light, the next start sets green", true, false,
         [](OnTheStrip& strip) {
             // The flip changes the colour without switching the light on. The start that follows
             // sets green again and does not keep the red.
             FlightEvents::VehicleFlippedEvent(true).Call();
             EXPECT_EQ(strip.Light("Navigation Light")->GetColor(), LightController::Red);
             EXPECT_FALSE(strip.Light("Navigation Light")->IsEnabled());
             strip.bcm->EngineOn();
             EXPECT_EQ(strip.Light("Navigation Light")->GetColor(), LightController::Green);
             EXPECT_TRUE(strip.Light("Navigation Light")->IsEnabled());
         }},
    };
    for (const LightsCase& c : cases) {
        SCOPED_TRACE(c.name);
        OnTheStrip strip(SerethJet8);
        // Must follow the construction of the fixture, which sets the day itself.
        Source::Environment::Calendar::Shared().SetIsDayTime(!c.night);
        if (c.inAirspace) {
            // Set before the action, so that the engine start finds the aircraft already inside
            // the airspace.
            strip.aircraft->FlightTracker()->SetFlag(FlightStatus::IsInAirportAirspace);
        }
        c.act(strip);
    }
}

// The look-ahead fades in after a turn-around and leads toward the motion.
TEST(LookAheadTimer, FadesInAfterEachChangeOfDirection) {
    Tests::HeadlessEngine engine;
    // The argument is the length of the fade in seconds: at 0.5 s the lead is part way, at 1.1 s
    // it is complete.
    Source::Aircrafts::Camera::LookAheadTimer timer(1);
    EXPECT_EQ(timer.LookAhead(5, 10), 0) << "no lead before the first turn";
    // The change of sign starts the fade, so the lead is still zero. The sign of that zero does
    // not matter, as 0 and -0 compare equal.
    EXPECT_EQ(timer.LookAhead(-5, 10), -0.0f);
    engine.StepSeconds(0.5);
    // A quadratic ease-in gives 0.5 * 0.5 = 0.25 of the distance at half time, so about -2.5 of
    // 10.
    EXPECT_NEAR(timer.LookAhead(-5, 10), -10 * 0.25f, 0.5f) << "half way along an ease-in";
    engine.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(timer.LookAhead(-5, 10), -10);
    // Once a fade has finished, the next reversal gives the full lead on the other side at once,
    // not 0.
    EXPECT_FLOAT_EQ(timer.LookAhead(5, 10), 10) << "a fade that is done restarts from where it stands";
}
