/*
 * Prepares a flight over the test strip, flies it with a scripted pilot and collects its figures.
 * SetUp seeds the random numbers and builds strip, world, mode and aircraft; FlyStrip then runs
 * the loop, in which the pilot acts first, the engine steps, and the result is measured. The pilot
 * either decides by flight phase, recording what it decides, or replays a recorded list. Phases
 * only move forward, from Roll through to Stopped, and the input of one decision is held until the
 * next.
 */
#include "Content/Scenes/StripFlight.h"

#include "Engine/Core/MathTools.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Resources.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/Engine.h"
#include "Source/Aircrafts/LandingGearModule.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/WingFlaps.h"
#include "Source/Aircrafts/Wings.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Data/AircraftTemplateData.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace Content::Scenes {

namespace {

using Engine::MathTools::Clamp01;
using Source::Aircrafts::BodyControlModule;
namespace Events = Source::Aircrafts::Tracking::Events;

// 0 up to 1 down; a fixed gear is always down.
float GearProgress(const BodyControlModule& bcm) {
    auto gear = bcm.GetLandingGear();
    return gear ? gear->GearPosition() : 1.0f;
}

float Sign(float value, float deadband) {
    return value > deadband ? 1.0f : (value < -deadband ? -1.0f : 0.0f);
}

} // namespace

StripFlight StripFlight::SetUp(std::int32_t aircraftId, const Source::Environment::WeatherInfo& weather) {
    auto data = Engine::Resources::Load<Source::Data::AircraftLibrary>("AircraftLibrary")->GetById(aircraftId);
    if (!data) {
        throw std::runtime_error(fmt::format("no aircraft with id {}", aircraftId));
    }
    // The gusts are random: one seed for every strip flight, so a flight can be flown again.
    Engine::Random::Seed(StripFlight::RandomSeed);
    StripFlight flight;
    flight.strip = BuildTestStrip(Engine::VectorSpriteRegistry::Shared());
    flight.world = Engine::Object::Create<Ovreline::Core::World>();
    flight.world->SetName("Strip World");
    const Engine::Template* modeTemplate = Engine::TemplateLibrary::Find(StripFlightModeTemplate);
    if (modeTemplate == nullptr) {
        throw std::runtime_error("the strip's flight mode is not registered");
    }
    // Booting creates the game mode, so the mode can be fetched only afterwards; weather and tiles
    // are then handed over before it spawns the aircraft.
    flight.world->BootWorld(Ovreline::Core::ActorTemplate<Ovreline::Core::GameMode>(*modeTemplate), {});
    flight.mode = flight.world->GetGameMode().Cast<StripFlightMode>();
    flight.mode->weather = weather;
    flight.mode->departureTiles = flight.strip.departureTiles;
    flight.mode->arrivalTiles = flight.strip.arrivalTiles;
    flight.aircraft = flight.mode->SpawnAircraft(*data);
    return flight;
}

// A non-empty list makes this a replay; with an empty one the pilot decides for itself and fills
// the list. The replay flag reads inputs, which therefore has to be declared, and so initialised,
// before it.
ScriptedPilot::ScriptedPilot(Engine::Ref<Source::Aircrafts::VehicleController> pilotedAircraft,
                             std::vector<PilotInput> recorded)
    : aircraft(std::move(pilotedAircraft)), inputs(std::move(recorded)), replay(!inputs.empty()) {}

// A replay does not call Decide, so its phase stays put until the list runs out and then jumps to
// Stopped. The last input is still applied on that frame.
void ScriptedPilot::Update() {
    if (frame % DecisionFrames == 0) {
        if (replay) {
            if (nextReplay < inputs.size()) {
                held = inputs[nextReplay++];
            } else {
                phase = Phase::Stopped;
            }
        } else {
            held = Decide();
            inputs.push_back(held);
        }
    }
    Apply(held);
    ++frame;
    seconds += Engine::HeadlessDriver::FrameSeconds;
}

// Runs on every frame with the same held input. Engine, flaps, gear and brakes are therefore only
// touched when they differ from it, while rpm and pitch are set afresh each time.
void ScriptedPilot::Apply(const PilotInput& input) {
    BodyControlModule& bcm = *aircraft->Bcm();
    if (input.engineOn && !bcm.EngineRunning()) {
        bcm.EngineOn();
    } else if (!input.engineOn && bcm.EngineRunning()) {
        bcm.EngineOff();
    }
    const int idle = bcm.EngineIdleRpm();
    // Throttle 6 between an idle of 800 and a redline of 2800 gives 800 + 2000 * 6 / 10 = 2000
    // rpm. The product comes before the division, as 6 / 10 in whole numbers would be 0.
    bcm.ChangeEngineRpm(idle + (bcm.EngineRedlineRpm() - idle) * input.throttleTenths / 10);
    const auto& yokeCurve = aircraft->VehicleData()->Template()->controls.yokeResponse;
    bcm.ChangePitch(yokeCurve.Evaluate(static_cast<float>(input.yoke)));
    // A flap lever moves only when set to another stage.
    const float flapTarget = static_cast<float>(input.flapStage) / static_cast<float>(bcm.WingFlapsStages());
    if (bcm.GetWings()->Flaps()->TargetFlapAlpha() != flapTarget) {
        bcm.SetWingFlapStage(input.flapStage);
    }
    // Compared with the last command and not with the gear's position, so a gear still on its way
    // is not commanded again.
    if (input.gearDown != gearCommandedDown) {
        gearCommandedDown = input.gearDown;
        if (gearCommandedDown) {
            bcm.GearDown();
        } else {
            bcm.GearUp();
        }
    }
    if (input.brakes && !bcm.BrakesEngaged()) {
        bcm.EngageBrakes();
    } else if (!input.brakes && bcm.BrakesEngaged() && input.engineOn) {
        bcm.ReleaseBrakes();
    }
}

float ScriptedPilot::SpeedForLift(float share, float flapAlpha) const {
    // Level, the wings give e (1 + e U / L) of their full lift, U the flaps' uplift at that position.
    const auto& tuning = *aircraft->VehicleData()->Template();
    const float u = flapAlpha * tuning.flaps.maxStageLift / tuning.wings.maxLift;
    // The positive root of u * e * e + e = share. With u = 0.5 and a share of 0.6, e = -1 +
    // sqrt(2.2) = 0.48, so between 20 and 60 m/s the speed is about 39, against 44 without flaps.
    // The case u = 0 is separate because the formula would divide by zero.
    const float e = u > 0 ? (-1 + std::sqrt(1 + 4 * u * share)) / (2 * u) : share;
    return tuning.wings.wingLiftMinSpeed + e * (tuning.wings.wingLiftMaxSpeed - tuning.wings.wingLiftMinSpeed);
}

float ScriptedPilot::FlappedStallSpeed() const {
    return SpeedForLift(0.6f, 1);
}

float ScriptedPilot::RotationSpeed() const {
    const auto& bcm = *aircraft->Bcm();
    return SpeedForLift(0.7f, static_cast<float>(TakeOffFlapStage()) / static_cast<float>(bcm.WingFlapsStages()));
}

float ScriptedPilot::ApproachSpeed() const {
    // Fast enough for the wings to carry most of the weight, below the cockpit's flap-speed warning.
    const auto& bcm = *aircraft->Bcm();
    return std::min(bcm.FlapStressSpeed() - 0.5f * bcm.WingLiftBufferZoneSpeed() - 1, FlappedStallSpeed() * 1.3f);
}

// A sink of 2.5 m/s at the approach speed: at 25 m/s the path falls 1 m in every 10.
float ScriptedPilot::GlideSlope() const {
    return 2.5f / ApproachSpeed();
}

// Half the stages, rounded up: 1 gives 1, 3 gives 2, 4 gives 2.
int ScriptedPilot::TakeOffFlapStage() const {
    return (aircraft->Bcm()->WingFlapsStages() + 1) / 2;
}

// The inverse of GlidePathAltitude: from 50 m with a slope of 0.1 the path starts 500 m before the
// aim point.
float ScriptedPilot::GlidePathStart(float altitude) const {
    return TestStrip::ArrivalStart + TouchDownAim - altitude / GlideSlope();
}

float ScriptedPilot::GlidePathAltitude(float x) const {
    const float touchDown = TestStrip::ArrivalStart + TouchDownAim;
    return std::max(touchDown - x, 0.0f) * GlideSlope();
}

// The lowest y of the hull, which Decide adds to the altitude: -1.5 at 7 m leaves 5.5 m. With the
// gear down it is 0, so the altitude counts as it is.
float ScriptedPilot::BellyHeight() const {
    if (aircraft->Bcm()->GearIsDown(false)) {
        return 0;
    }
    float lowest = 0;
    bool first = true;
    for (const auto& outline : aircraft->VehicleData()->Template()->geometry.hull) {
        for (const Engine::Vec2& point : outline) {
            lowest = first ? point.y : std::min(lowest, point.y);
            first = false;
        }
    }
    return lowest;
}

int ScriptedPilot::HoldPitch(float targetSine) const {
    const BodyControlModule& bcm = *aircraft->Bcm();
    // Lead the attitude by the pitch rate, so the yoke is let go before the nose overshoots.
    const float rate = bcm.Body().Body().AngularVelocity() * static_cast<float>(bcm.DirectionIndicator());
    // The rate, turned from degrees to radians, is carried on for a quarter second. With the nose
    // at 0.10 and turning up at 20 degrees per second this gives about 0.187, so for a target of
    // 0.12 the yoke already goes to -1.
    const float predicted = bcm.BodyUpOrientation() + std::sin(rate * 0.017453f * 0.25f);
    return static_cast<int>(Sign(targetSine - predicted, 0.01f));
}

PilotInput ScriptedPilot::Decide() {
    const BodyControlModule& bcm = *aircraft->Bcm();
    const auto& tracker = *aircraft->FlightTracker();
    const float speed = bcm.AirSpeed();
    const float altitude = bcm.Altitude();
    // What touches first: the wheels, or with the gear up the belly.
    const float clearance = altitude + BellyHeight();
    const float vs = bcm.VerticalSpeed();
    const float x = aircraft->GetSceneObject().GetPosition().x;
    // Starting from the held input lets a phase leave a lever alone, as Flare does with flaps and
    // gear. Engine and brakes are reset on each decision. A phase change made below picks its
    // controls at the next decision.
    PilotInput input = held;
    input.engineOn = true;
    input.brakes = false;

    switch (phase) {
    case Phase::Roll:
        input.throttleTenths = 10;
        input.flapStage = TakeOffFlapStage();
        // Rotate where the take-off flaps carry 70 % of the lift; below the crash sine, so a bounce is no crash.
        input.yoke = speed > RotationSpeed() ? HoldPitch(0.12f) : 0;
        if (!aircraft->IsGrounded() && altitude > 3) {
            phase = Phase::Climb;
        }
        break;
    case Phase::Climb: {
        input.throttleTenths = 10;
        input.flapStage = altitude > 30 ? 0 : TakeOffFlapStage();
        if (altitude > GearUpAltitude && vs > 0 && !keepGearDown) {
            input.gearDown = false;
        }
        const float targetVs = std::clamp((CruiseAltitude - altitude) * 0.25f, -2.0f, bcm.MaxVerticalSpeed() * 0.7f);
        // The wanted climb over the speed is the sine of the path, and the first term pushes
        // harder while the climb lags: wanting 6 at 40 m/s with 4 reached gives 0.06 + 0.15 =
        // 0.21. The floor of 1 keeps the division finite at a standstill.
        const float targetSine = std::clamp((targetVs - vs) * 0.03f + targetVs / std::max(speed, 1.0f), -0.1f, 0.3f);
        input.yoke = HoldPitch(targetSine);
        if (altitude > CruiseAltitude - 3) {
            phase = Phase::Cruise;
        }
        break;
    }
    case Phase::Cruise: {
        input.flapStage = 0;
        // Eight tenths in calm air; against or with a wind, the throttle holds that speed.
        const float cruiseSpeed = 0.8f * 0.97f * bcm.MaximumAirSpeed();
        input.throttleTenths = std::clamp(static_cast<int>(std::lround(8 + (cruiseSpeed - speed) * 0.5f)), 2, 10);
        const float targetVs = std::clamp((CruiseAltitude - altitude) * 0.2f, -2.0f, 2.0f);
        const float targetSine = std::clamp((targetVs - vs) * 0.02f + targetVs / std::max(speed, 1.0f), -0.15f, 0.2f);
        input.yoke = HoldPitch(targetSine);
        // Slowing down to the approach speed takes the linear drag's time; then the glide path begins.
        const float slowing = std::max(speed - ApproachSpeed(), 0.0f) / bcm.Body().Body().LinearDrag();
        // Under linear drag the distance flown while slowing is the speed lost over the drag: 60
        // to 30 m/s at 0.1 per second takes 300 m. The approach has to begin that far before the
        // glide path. A set cruiseUntilX replaces this rule.
        if (cruiseUntilX ? x >= *cruiseUntilX : x + slowing > GlidePathStart(altitude)) {
            phase = Phase::Approach;
        }
        break;
    }
    case Phase::Approach: {
        const float approachSpeed = ApproachSpeed();
        if (altitude < GearDownAltitude) {
            input.gearDown = true;
        }
        // Full flaps only near the approach speed: their uplift would balloon a faster aircraft.
        input.flapStage = speed < approachSpeed * 1.15f ? bcm.WingFlapsStages() : 0;
        // Never below the thrust rpm, where the nose no longer leads the flight path.
        input.throttleTenths = std::clamp(static_cast<int>(std::lround(6 + (approachSpeed - speed) * 1.5f)), 5, 10);
        // Level at the cruise altitude until the glide path comes down to it.
        const float pathAltitude = std::min(GlidePathAltitude(x), CruiseAltitude);
        // No slope while still level at the cruise altitude, or the aircraft would sink before it
        // meets the path.
        const float slope = GlidePathAltitude(x) < CruiseAltitude ? GlideSlope() : 0.0f;
        // Sink along the path plus a correction: at 25 m/s and a slope of 0.1, being 3 m too low
        // gives -2.5 + 0.9 = -1.6 m/s.
        const float glideVs = -slope * speed + (pathAltitude - altitude) * 0.3f;
        const float targetVs = std::clamp(glideVs, -bcm.MaxVerticalSpeed() * 0.6f, 1.0f);
        const float targetSine = std::clamp((targetVs - vs) * 0.03f + targetVs / std::max(speed, 1.0f), -0.15f, 0.15f);
        input.yoke = HoldPitch(targetSine);
        if (clearance < 6) {
            phase = Phase::Flare;
        }
        break;
    }
    case Phase::Flare: {
        // Power stays on: below the thrust rpm the wings no longer turn the flight path up with the nose.
        input.throttleTenths = std::clamp(static_cast<int>(std::lround(4 + (ApproachSpeed() - speed) * 1.5f)), 3, 8);
        // The sink eases with height: 4 m gives 1 m/s, and 1 m gives the minimum of 0.35, so the
        // aircraft keeps coming down instead of floating.
        const float targetVs = -std::clamp(clearance * 0.25f, 0.35f, 1.2f);
        const float targetSine = std::clamp((targetVs - vs) * 0.05f + targetVs / std::max(speed, 1.0f), -0.05f, 0.14f);
        input.yoke = HoldPitch(targetSine);
        if (aircraft->IsGrounded() || tracker.HasTouchedDown()) {
            phase = Phase::Rollout;
        }
        break;
    }
    case Phase::Rollout:
        input.throttleTenths = 0;
        input.flapStage = 0; // the wings let go of the weight, so the brakes grip
        input.yoke = HoldPitch(0);
        input.brakes = aircraft->IsGrounded();
        if (tracker.HasStopped() || speed < 0.05f) {
            phase = Phase::Stopped;
        }
        break;
    case Phase::Stopped:
        input.throttleTenths = 0;
        input.yoke = 0;
        input.brakes = true;
        input.engineOn = false;
        break;
    }
    // A tail wind adds to the thrust: past this share of the top speed the throttle comes back, short of the
    // over-speed the score charges.
    if ((phase == Phase::Climb || phase == Phase::Cruise) && speed > OverSpeedShare * bcm.MaximumAirSpeed()) {
        input.throttleTenths = 0;
    }
    return input;
}

// One of three things ends the loop: a crash, a finished pilot or the time limit. Figures are read
// after each step, so they describe the frame just flown.
FlightLog FlyStrip(StripFlight& flight, ScriptedPilot& pilot, const std::function<void()>& stepFrame,
                   double maxSeconds) {
    FlightLog log;
    auto& aircraft = *flight.aircraft;
    BodyControlModule& bcm = *aircraft.Bcm();
    auto& tracker = *aircraft.FlightTracker();
    double t = 0;
    bool wasGrounded = true;
    float touchDownSpeed = 0;
    float cruiseSum = 0;
    int cruiseSamples = 0;
    bool cruiseSeen = false;
    // A practice flight: only what a test breaks on purpose breaks.
    if (auto damage = bcm.GetDamage()) {
        damage->DisableRandomFailures();
    }
    const float startFuel = bcm.Fuel();
    const float startX = aircraft.GetSceneObject().GetPosition().x;

    log.csv = "t,x,y,airSpeed,verticalSpeed,noseSine,rpm,fuel,grounded,flags,gear\n";
    struct Recorders {
        FlightLog* into;
        const double* clock;
        // The clock moves on only after the step, so an event raised during a step gets the time
        // at which that step began.
        void OnTakeOff(const Events::TakeOffEvent&) { into->takeOffEventSeconds = *clock; }
        void OnTouchDown(const Events::TouchDownEvent& event) {
            into->touchDownEvent = true;
            into->touchDownAtArrival = event.AtArrivalAirport;
        }
    };
    Recorders recorders{&log, &t};
    // The recorder points at the local log and clock, so it has to be unregistered before this
    // function returns.
    Events::TakeOffEvent::Register(recorders, &Recorders::OnTakeOff);
    Events::TouchDownEvent::Register(recorders, &Recorders::OnTouchDown);

    for (int frame = 0; t < maxSeconds; ++frame) {
        pilot.Update();
        stepFrame();
        t += Engine::HeadlessDriver::FrameSeconds;
        const auto position = aircraft.GetSceneObject().GetPosition();
        const bool grounded = aircraft.IsGrounded();
        // A negative distance means no lift-off yet; later bounces do not overwrite the first one.
        if (wasGrounded && !grounded && log.liftOffDistance < 0) {
            log.liftOffDistance = position.x - startX;
            log.liftOffSeconds = t;
        }
        // Needs a take-off first, so hops during the roll do not count, and a speed still at 0, so
        // the first contact is kept.
        if (!wasGrounded && grounded && tracker.HasTakenOff() && touchDownSpeed == 0) {
            touchDownSpeed = std::abs(aircraft.SecondToLastFrame().verticalSpeed);
            log.touchDownVerticalSpeed = touchDownSpeed;
            log.touchDownX = position.x;
            log.touchDownGear = GearProgress(bcm);
        }
        wasGrounded = grounded;
        log.maxAltitude = std::max(log.maxAltitude, position.y);
        if (pilot.CurrentPhase() == ScriptedPilot::Phase::Climb && !grounded) {
            log.maxClimbRate = std::max(log.maxClimbRate, bcm.VerticalSpeed());
        }
        if (pilot.CurrentPhase() == ScriptedPilot::Phase::Cruise) {
            log.cruiseSeconds += Engine::HeadlessDriver::FrameSeconds;
            // The first sample sets both limits, so the starting values of the log do not count as
            // altitudes.
            if (!cruiseSeen) {
                log.cruiseMin = log.cruiseMax = position.y;
                cruiseSeen = true;
            }
            log.cruiseMin = std::min(log.cruiseMin, position.y);
            log.cruiseMax = std::max(log.cruiseMax, position.y);
            cruiseSum += bcm.AirSpeed();
            log.cruiseGearMax = std::max(log.cruiseGearMax, GearProgress(bcm));
            ++cruiseSamples;
        }
        if (tracker.HasTakenOff() && !grounded && bcm.IsStalling()) {
            log.stalled = true;
        }
        // One row at the last frame of each decision interval, showing what the held input led to.
        if (frame % ScriptedPilot::DecisionFrames == ScriptedPilot::DecisionFrames - 1) {
            log.csv += fmt::format("{:.1f},{:.3f},{:.3f},{:.3f},{:.3f},{:.4f},{},{:.3f},{},{},{:.3f}\n", t, position.x,
                                   position.y, bcm.AirSpeed(), bcm.VerticalSpeed(), bcm.BodyUpOrientation(),
                                   bcm.EngineRpm(), bcm.Fuel(), grounded ? 1 : 0,
                                   static_cast<std::uint32_t>(tracker.TrackedStatus()), GearProgress(bcm));
        }
        if (tracker.HasCrashed() || pilot.Done()) {
            break;
        }
    }
    Events::TakeOffEvent::Unregister(recorders, &Recorders::OnTakeOff);
    Events::TouchDownEvent::Unregister(recorders, &Recorders::OnTouchDown);
    log.crashed = tracker.HasCrashed();
    log.seconds = t;
    log.stopX = aircraft.GetSceneObject().GetPosition().x;
    // Running out of time does not count, wherever the aircraft is then, because the pilot has to
    // be done.
    log.stoppedOnRunway = pilot.Done() && log.stopX > TestStrip::ArrivalStart && log.stopX < TestStrip::ArrivalEnd;
    log.cruiseSpeed = cruiseSamples > 0 ? cruiseSum / static_cast<float>(cruiseSamples) : 0.0f;
    log.fuelUsed = startFuel - bcm.Fuel();
    return log;
}

} // namespace Content::Scenes
