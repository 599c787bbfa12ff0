/*
 * Flies the aircraft one physics step at a time and decides what its contacts mean. Step advances
 * the engine and flaps, applies the forces, writes the current motion to the look-back buffer and
 * lets the tracker scan. The contact and overlap handlers judge an impact by that recorded motion,
 * then report a touch-down, take-off or crash to the tracker, which holds the flight's flags.
 * Steering calls made between steps are stored and applied as torque in HandleInput. BeginPlay
 * measures the aircraft and takes its wheel material, which the later set-down and brake code rely
 * on.
 */
#include "Source/Aircrafts/VehicleController.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/MathTools.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/World.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/Effects/SoundModule.h"
#include "Source/Aircrafts/Engine.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Landing/LandingAutoPilot.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/WingFlaps.h"
#include "Source/Aircrafts/Wings.h"
#include "Source/Environment/WindSim.h"
#include "Source/Tools/LayerTools.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Source::Aircrafts {

using ::Engine::Vec2;
using namespace ::Engine::MathTools;
using Ovreline::Ticking::TickGroup;

namespace {

constexpr float RadiansToDegrees = 57.29578f;

// The signed angle in degrees from `from` to `to`, positive counter-clockwise.
float SignedAngle(Vec2 from, Vec2 to) {
    // One root over the product of both squared lengths; a zero vector makes it 0 and returns
    // before the division.
    const float root = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (root < 1e-15f) {
        return 0;
    }
    // Rounding can push the cosine slightly past 1 or -1, where acos would give NaN, hence the
    // clamp.
    const float angle = std::acos(std::clamp(from.Dot(to) / root, -1.0f, 1.0f)) * RadiansToDegrees;
    // From (1, 0) to (0, -1) the cross product is -1, so the result is -90. Opposite vectors have
    // a cross product of 0 and give +180.
    return from.Cross(to) >= 0 ? angle : -angle;
}

// Near standstill the result is the zero vector, which TryNoseDive then treats as not descending.
Vec2 Normalised(Vec2 v) {
    const float length = v.Magnitude();
    return length > 0.00001f ? v / length : Vec2::Zero();
}

} // namespace

void VehicleController::SetFlight(::Engine::Ref<IAircraftFlight> running) {
    flight = std::move(running);
    // The weather is known by the time the flight is handed over; begin-play may have come first.
    turbulenceConfiguration.Prepare(Flight() != nullptr ? Flight()->Weather() : Environment::WeatherInfo{});
}

// Returns a reference, so the case without a flight needs a lasting object to refer to instead of
// a temporary.
const FlightEnhancements& VehicleController::Enhancements() const {
    const IAircraftFlight* running = Flight();
    return running != nullptr ? running->Enhancements() : noEnhancements;
}

bool VehicleController::HasCrashed() const {
    return flightTracker->HasCrashed();
}
bool VehicleController::HasWaterLanded() const {
    return flightTracker->HasWaterLanded();
}
bool VehicleController::IsAboveWater() const {
    return flightTracker->IsAboveWater();
}
bool VehicleController::TerrainImminent() const {
    return flightTracker->TerrainImminent();
}

::Engine::Ref<Environment::WindSim> VehicleController::WindSim() const {
    const IAircraftFlight* running = Flight();
    return running != nullptr ? running->WindSim() : ::Engine::Ref<Environment::WindSim>();
}

bool VehicleController::IsAboveCloudLevel() const {
    const IAircraftFlight* running = Flight();
    if (running == nullptr || !running->Weather().profile) {
        return false;
    }
    return bcm->Body().GetSceneObject().GetPosition().y > running->Weather().profile->CloutAltitude();
}

// The facing direction is kept as the sign of the object's x scale.
bool VehicleController::IsFlipped() const {
    return GetSceneObject().GetLocalScale().x < 0;
}

// An aircraft with landing gear must also have it in a state fit for landing; one without gear
// needs ground contact alone.
bool VehicleController::CanEngageBreaks() const {
    return isGrounded && (!bcm->HasLandingGear() || bcm->CanLandWithLandingGear());
}

Vec2 VehicleController::TouchDownPosition(const ::Engine::Bounds& box) const {
    // A third of the way in from the edge met first. For a centre of 100 and extents of 50, flying
    // right gives 50 + 33 = 83 and flying left gives 150 - 33 = 117.
    const float x = bcm->DirectionIndicator() > 0 ? (box.center.x - box.extents.x) + 2 * box.extents.x * 0.33f
                                                  : (box.center.x + box.extents.x) - 2 * box.extents.x * 0.33f;
    return {x, box.center.y + box.extents.y};
}

Vec2 VehicleController::DepartureTouchDownPosition() const {
    return TouchDownPosition(flightTracker->DepartureAirportBounds);
}

Vec2 VehicleController::ArrivalTouchDownPosition() const {
    return TouchDownPosition(flightTracker->ArrivalAirportBounds);
}

::Engine::Bounds VehicleController::VehicleBounds() const {
    const Vec2 at = GetSceneObject().GetPosition();
    // The extents are those measured in BeginPlay and do not follow later rotation; the box is
    // centred on the object's position.
    return {{at.x, at.y, 0}, vehicleBounds.extents};
}

void VehicleController::AddPitchTorque(float val) {
    // Replaces the earlier value, so repeated calls in one frame do not add up. The frame number
    // below tells HandleInput how long the torque holds.
    frameTorque = bcm->MaxWingLiftFraction() * tuning.pitchingImpulse * val;
    frameTorqueFrame = ::Engine::Time::FrameCount();
}

void VehicleController::AddAutoPilotSteer(float val) {
    // Adds up, unlike the yoke's torque: all calls since the last HandleInput count together, and
    // that step then clears the sum.
    autoPilotSteer += bcm->MaxWingLiftFraction() * tuning.pitchingImpulse * val;
}

void VehicleController::SetWheelMaterial(const std::shared_ptr<::Engine::FrictionMaterial>& material) {
    if (bcm->WheelCollider()) {
        bcm->WheelCollider()->SetSharedMaterial(material);
    }
}

void VehicleController::EngageBrakes() {
    if (CanEngageBreaks()) {
        ForceEngageBrakes();
    }
}

// Skips the ground check of EngageBrakes. Braking works through the friction of the wheel
// material; without a wheel collider just the flag changes.
void VehicleController::ForceEngageBrakes() {
    SetWheelMaterial(brakeMaterial);
    brakesEngaged = true;
}

void VehicleController::ReleaseBrakes() {
    SetWheelMaterial(defaultWheelMaterial);
    brakesEngaged = false;
}

void VehicleController::PrepareForFlight() {
    flightTracker->ResetTracking();
    ChooseCockpitAsPerOrientation(static_cast<int>(::Engine::Screen::Orientation()));
}

// Other orientations, such as upside-down portrait, match neither branch and leave the current
// cockpit in place.
void VehicleController::ChooseCockpitAsPerOrientation(int screenOrientation) {
    const auto orientation = static_cast<::Engine::ScreenOrientation>(screenOrientation);
    if (orientation == ::Engine::ScreenOrientation::Portrait) {
        SetCockpit(portraitCockpitTemplate, instantiatedPortraitCockpit, instantiatedLandscapeCockpit);
    } else if (orientation == ::Engine::ScreenOrientation::LandscapeLeft ||
               orientation == ::Engine::ScreenOrientation::LandscapeRight) {
        SetCockpit(landscapeCockpitTemplate, instantiatedLandscapeCockpit, instantiatedPortraitCockpit);
    }
}

void VehicleController::SwapCockpitTemplates(Ovreline::Core::ActorTemplate<Instruments::InstrumentCluster> portrait,
                                             Ovreline::Core::ActorTemplate<Instruments::InstrumentCluster> landscape) {
    // Replaces the templates alone. A cockpit already spawned stays in its slot, because
    // SetCockpit reads a template just when the slot is empty.
    portraitCockpitTemplate = std::move(portrait);
    landscapeCockpitTemplate = std::move(landscape);
}

void VehicleController::SetCockpit(const Ovreline::Core::ActorTemplate<Instruments::InstrumentCluster>& source,
                                   ::Engine::Ref<Instruments::InstrumentCluster>& slot,
                                   const ::Engine::Ref<Instruments::InstrumentCluster>& other) {
    // Each orientation's cockpit is spawned on first use and then kept, so later rotations merely
    // switch between the two.
    if (!slot) {
        if (!source || !GetWorld()) {
            ::Engine::Log::Warning(fmt::format("{} has no cockpit to show", GetSceneObject().GetName()));
            return;
        }
        slot = GetWorld()->SpawnActor(source);
        if (!slot) {
            return;
        }
        slot->PrepareInstruments(*bcm);
    }
    if (other) {
        other->GetSceneObject().SetActive(false);
    }
    instrumentCluster = slot;
    if (other) {
        // The data moves over before the new cockpit is activated, so it appears with the readings
        // of the one it replaces.
        slot->TransferData(*other);
    }
    slot->GetSceneObject().SetActive(true);
}

// A kinematic pause keeps the body in the simulation with full contacts on; the other kind takes
// it out of the simulation and pauses the permanent sounds.
void VehicleController::PauseSimulation(bool kinematic) {
    ::Engine::PhysicsBody& body = bcm->Body().Body();
    if (kinematic) {
        body.SetType(::Engine::BodyType::Kinematic);
        body.SetFullKinematicContacts(true);
    } else {
        bcm->Body().SetSimulated(false);
        if (bcm->Sounds()) {
            bcm->Sounds()->PausePermanentSounds();
        }
    }
}

// Undoes both kinds of pause, so the caller need not know which one was used.
void VehicleController::ResumeSimulation() {
    bcm->Body().SetSimulated(true);
    ::Engine::PhysicsBody& body = bcm->Body().Body();
    body.SetType(::Engine::BodyType::Dynamic);
    body.SetFullKinematicContacts(false);
    if (bcm->Sounds()) {
        bcm->Sounds()->ResumePermanentSounds();
    }
}

void VehicleController::OnCreated() {
    // The modules register themselves with this actor through their own creation callbacks.
    ActorTick().SetTickGroup(TickGroup::Tick | TickGroup::Physics);
    ActorTick().SetStartWithTickEnabled(true);
}

void VehicleController::BeginPlay() {
    Pawn::BeginPlay();
    // Taken before the brakes can swap the material; ReleaseBrakes puts this one back.
    defaultWheelMaterial = bcm->WheelCollider() ? bcm->WheelCollider()->GetSharedMaterial() : nullptr;
    // A tuning value of 0 leaves the body's own inertia in force.
    if (tuning.pitchInertia > 0) {
        bcm->Body().Body().SetInertia(tuning.pitchInertia);
    }
    turbulenceConfiguration.Prepare(Flight() != nullptr ? Flight()->Weather() : Environment::WeatherInfo{});
    Tracking::Events::VehicleInCloudEvent::Register(*this, &VehicleController::OnVehicleInCloud);
    Tools::OrientationChangedEvent::Register(*this, &VehicleController::OnOrientationChangedTriggered);
    subscribed = true;

    // The first renderer's box starts the union; growing a default box instead would mix its own
    // area into the result.
    bool first = true;
    for (const auto& renderer : GetSceneObject().GetComponentsInChildren<::Engine::Renderer>()) {
        const ::Engine::Rect box = renderer->GetBounds();
        const ::Engine::Bounds bounds =
            ::Engine::Bounds::FromMinMax({box.min.x, box.min.y, 0}, {box.max.x, box.max.y, 0});
        if (first) {
            vehicleBounds = bounds;
            first = false;
        } else {
            vehicleBounds.Encapsulate(bounds);
        }
    }
    // Without a renderer the aircraft gets a box of one unit a side around its position.
    if (first) {
        const Vec2 at = GetSceneObject().GetPosition();
        vehicleBounds = {{at.x, at.y, 0}, {0.5f, 0.5f, 0.5f}};
    }
    // The height of the object's origin above its lowest drawn point: an origin at 10 with the
    // bottom at 8.8 gives 1.2. Crash uses it to set the aircraft down on its wheels.
    groundClearance = std::max(GetSceneObject().GetPosition().y - vehicleBounds.Min().y, 0.0f);
}

void VehicleController::OnDestroyed() {
    Actor::OnDestroyed();
    // An aircraft destroyed before BeginPlay has registered nothing, and the flag skips the
    // removal.
    if (subscribed) {
        Tracking::Events::VehicleInCloudEvent::Unregister(*this, &VehicleController::OnVehicleInCloud);
        Tools::OrientationChangedEvent::Unregister(*this, &VehicleController::OnOrientationChangedTriggered);
        subscribed = false;
    }
}

void VehicleController::ProcessTick(float deltaTime, TickGroup tickGroup) {
    Pawn::ProcessTick(deltaTime, tickGroup);
    if (tickGroup == TickGroup::Physics) {
        Step(deltaTime);
    }
}

void VehicleController::Step(float deltaTime) {
    // Engine and flaps advance first, so the forces applied below work with this step's values.
    bcm->GetEngine()->Step(deltaTime);
    if (const auto& flaps = bcm->GetWings()->Flaps()) {
        flaps->Step(deltaTime);
    }
    if (bcm->Body().IsSimulated()) {
        // Two switches count here: with the body simulated but the control module not, the
        // steering and flight forces stop while the movement check, turbulence and recording go
        // on.
        if (bcm->IsSimulated()) {
            HandleInput();
        }
        CheckForVehicleMovement();
        HandleTurbulence();
        // Written after the movement check, which therefore compares the two steps before this
        // one. The contact handlers later read this entry as the motion before the impact.
        UpdateLookBackBuffer();
    }
    flightTracker->Scan();
}

float VehicleController::RpmFraction() const {
    const int thrustRpm = bcm->limits.engineThrustRpm;
    const int redLine = bcm->GetEngine()->RedlineRpm();
    // Equal limits would make the division below one by zero.
    if (thrustRpm == redLine) {
        return 0;
    }
    // With thrust starting at 1000 rpm and a red line of 3000, 2000 rpm gives 0.5. Below the
    // thrust rpm the result stays 0.
    return Clamp01(static_cast<float>(bcm->GetEngine()->CurrentRpm() - thrustRpm) /
                   static_cast<float>(redLine - thrustRpm));
}

void VehicleController::HandleInput() {
    ::Engine::PhysicsBody& body = bcm->Body().Body();
    AdjustVelocityToDirection();
    const Vec2 forward = bcm->BodyForward();
    // A crash or a stopped engine ends the thrust, while drag, lift and wind keep acting on the
    // body.
    if (bcm->EngineRunning() && !flightTracker->HasCrashed()) {
        body.AddForce(forward * bcm->CurrentEngineThrust());
    }
    body.AddForce(-forward * bcm->GetWings()->WingDragForce());
    body.AddForce(Vec2::Up() * bcm->GetWings()->WingLift());
    if (auto wind = WindSim()) {
        body.AddForce(Vec2::Right() * wind->CurrentWind() * tuning.windEffector);
    }
    // The yoke's torque stays in force for every step until a frame passes without the yoke, so a frame of two
    // steps pitches as much as two frames of one.
    const bool yokeHeld = ::Engine::Time::FrameCount() <= frameTorqueFrame + 1;
    // Yoke input from frame 10 counts in the steps of frames 10 and 11 and is dropped in frame 12.
    // The autopilot's share lasts for this one step.
    body.AddTorque(autoPilotSteer + (yokeHeld ? frameTorque : 0.0f));
    autoPilotSteer = 0;
    if (!yokeHeld) {
        frameTorque = 0;
    }
}

void VehicleController::AdjustVelocityToDirection() {
    if (bcm->EngineLowLoad() || bcm->IsStalling()) {
        TryNoseDive();
    }
    const float r = RpmFraction();
    // The correction fades with low rpm, little lift or a tilted body. A tuning of 1, an rpm
    // fraction of 0.5, lift of 0.8 and an orientation of 0.25 give 0.3.
    const float t =
        Clamp01(tuning.velocityCorrection * r * bcm->WingLiftPercent() * (1 - std::abs(bcm->BodyUpOrientation())));
    const Vec2 v = bcm->BodyVelocity();
    const Vec2 forward = bcm->BodyForward();
    // Turns the velocity towards the nose. At t = 1 it points along the nose at the same speed; a
    // partial blend shortens it: (10, 0) with the nose at (0, 1) and t = 0.5 becomes (5, 5), a
    // speed of about 7.1.
    bcm->SetBodyVelocity(v + (forward * v.Magnitude() - v) * t);
}

void VehicleController::TryNoseDive() {
    const Vec2 d = Normalised(bcm->BodyVelocity());
    // The nose drops just in airborne descent after take-off; level flight, a climb and a
    // standstill all fail the direction test.
    if (isGrounded || !flightTracker->HasTakenOff() || !(d.Dot(Vec2::Up()) < 0) || !flightTracker->IsAirborne() ||
        flightTracker->HasCrashed()) {
        return;
    }
    const float r = RpmFraction();
    const float lift = bcm->WingLiftPercent();
    const float a = SignedAngle(bcm->BodyForward(), d);
    // Strongest with the engine at low rpm and little lift: fractions of 0.2 and 0.5 with a factor
    // of 1 give 0.8 * 0.5 = 0.4.
    const float t = Clamp01((1 - r) * (1 - lift) * tuning.noseDiveFactor);
    ::Engine::PhysicsBody& body = bcm->Body().Body();
    const float omega = body.AngularVelocity();
    // The angle between nose and flight path serves as the target spin, so a wider gap turns the
    // aircraft faster. From no spin, an angle of -30 and t = 0.4 give -12.
    body.SetAngularVelocity(omega + DeltaAngle(omega, a) * t);
}

void VehicleController::CheckForVehicleMovement() {
    // Starting takes one recorded step at 0.05 or more, stopping takes two in a row at about 0.003
    // or less. Speeds in between keep the current state, so slow creeping does not flip the flag
    // back and forth.
    if (LastFrame().airSpeed >= 0.05f && flightTracker->HasStopped()) {
        flightTracker->OnVehicleStartedMoving();
    } else if (SecondToLastFrame().velocity.SqrMagnitude() <= 0.00001f &&
               LastFrame().velocity.SqrMagnitude() <= 0.00001f && flightTracker->IsMoving()) {
        flightTracker->OnVehicleStopped();
    }
}

void VehicleController::HandleTurbulence() {
    if (Enhancements().WithoutTurbulenceEffect() || turbulenceConfiguration.IsDone()) {
        return;
    }
    // A positive sample pushes straight down in world space, whatever the aircraft's attitude.
    bcm->Body().Body().AddForce(Vec2(0, -1) * turbulenceConfiguration.SamplePushForce() * tuning.windEffector);
}

void VehicleController::UpdateLookBackBuffer() {
    const Vec2 v = bcm->BodyVelocity();
    // Both forms of the velocity are kept: the bounce needs the direction, the movement check the
    // length.
    lookBackBuffer.Write({bcm->AirSpeed(), bcm->VerticalSpeed(), Normalised(v), v, {}});
}

bool VehicleController::IsCrashing(const ::Engine::Contact& contact, const SimulationFrame& crashRecord) const {
    const ::Engine::SceneObject& ground = contact.collider->GetSceneObject();
    // Ground is fit for landing when it lies on an airport layer and has child objects; missing
    // either makes the contact a crash at any speed.
    const bool unsafe = ground.GetChildCount() == 0 ||
                        !Tools::LayerTools::HasLayer(Tools::LayerTools::AirportLayers(), ground.GetLayer());
    if (flightTracker->HasCrashed()) {
        return false;
    }
    // Any one of the three conditions is enough. With a critical velocity of 6, a vertical speed
    // of -6 crashes and -5.9 does not, while the angle has to exceed its limit.
    return std::abs(crashRecord.verticalSpeed) >= bcm->CriticalLandingVelocity() ||
           std::abs(bcm->BodyUpOrientation()) > bcm->CriticalLandingAngleRad() || unsafe;
}

// With usable landing gear just the wheels can ground the aircraft; otherwise a contact of any of
// its colliders counts.
bool VehicleController::CountsForGrounding(const ::Engine::Contact& contact) const {
    return !bcm->CanLandWithLandingGear() ||
           Tools::LayerTools::IsLayer(contact.otherCollider->GetSceneObject().GetLayer(), "Wheels");
}

void VehicleController::BounceOffCollision(const ::Engine::Contact& contact, const SimulationFrame& crashRecord) {
    if (contact.points.empty()) {
        return;
    }
    const Vec2 n = contact.points.front().normal;
    const Vec2 v = crashRecord.normalizedVelocity;
    // Mirrors the direction of flight at the surface: (0.8, -0.6) against a normal of (0, 1)
    // becomes (0.8, 0.6). The recorded direction is used because the contact may already have
    // changed the live one.
    const Vec2 reflected = v - n * (2 * n.Dot(v));
    bcm->Body().Body().AddForce(reflected * (bcm->GetEngine()->MaxThrust() * 0.5f), ::Engine::ForceMode::Impulse);
}

// True means a crash took place and the caller must report it to the tracker. False means the
// aircraft had crashed before or the landing autopilot averted it.
bool VehicleController::Crash() {
    if (flightTracker->HasCrashed()) {
        return false;
    }
    if (bcm->LandingAutoPilotEngaged()) {
        ::Engine::Log::Warning("Crashed into something while LAP was engaged. Forcing arrival at approach airport.");
        Tracking::Events::CrashAvertedEvent().Call();
        // The arrival airport is chosen inside its approach zone; anywhere else the aircraft goes
        // back to the departure airport.
        const ::Engine::Bounds& airport = flightTracker->IsApproachingArrivalCity()
                                              ? flightTracker->ArrivalAirportBounds
                                              : flightTracker->DepartureAirportBounds;
        // Set down level on its wheels at runway height, not sunk into the runway.
        GetSceneObject().SetPose({airport.center.x, groundClearance}, 0);
        if (bcm->HasLandingGear()) {
            bcm->GearDownImmediately();
        }
        bcm->GetLandingAutoPilot()->Disengage(true);
        return false;
    }
    ::Engine::Log::Info("You Crashed yo!");
    bcm->EngineOff();
    if (auto damage = bcm->GetDamage()) {
        damage->Crash();
    }
    return true;
}

void VehicleController::OnContactBegin(const ::Engine::Contact& contact) {
    ::Engine::Log::Info("Collision enter!");
    // After a water landing, contacts with the ground below no longer change the flight's outcome.
    if (flightTracker->HasWaterLanded()) {
        return;
    }
    const SimulationFrame crashRecord = LastFrame();
    // Tested before grounding, so a hard impact is not also counted as a touch-down. An averted
    // crash leaves isGrounded as it was.
    if (IsCrashing(contact, crashRecord)) {
        ::Engine::Log::Info("Crashing!");
        BounceOffCollision(contact, crashRecord);
        if (Crash()) {
            flightTracker->Crashed(false);
        }
    } else if (!isGrounded && CountsForGrounding(contact)) {
        ::Engine::Log::Info("Grounding");
        // Set before the tracker is told, so code reacting to the touch-down already finds the
        // aircraft grounded.
        isGrounded = true;
        flightTracker->TouchDown(Tracking::ContactInfo::Of(contact), false);
    } else {
        ::Engine::Log::Info("Ignoring collision (Cannot Ground)!");
    }
}

void VehicleController::OnContactEnd(const ::Engine::Contact& contact) {
    // With the control module's simulation off, a contact lost over an airport is no take-off and
    // the aircraft stays grounded.
    if (!bcm->IsSimulated() && isGrounded && flightTracker->IsAboveAnyAirport()) {
        return;
    }
    if (isGrounded && CountsForGrounding(contact)) {
        // The tracker hears of the take-off while isGrounded is still true. The flag is no contact
        // count: the first counted contact to end clears it.
        flightTracker->TakeOff(Tracking::ContactInfo::Of(contact));
        isGrounded = false;
        ::Engine::Log::Info("Ungrounding");
    }
}

void VehicleController::OnOverlapBegin(::Engine::Collider& other) {
    if (flightTracker->HasCrashed() || flightTracker->HasWaterLanded() ||
        !Tools::LayerTools::IsLayer(other.GetSceneObject().GetLayer(), "Water")) {
        return;
    }
    // The engine stops on entering water, whichever way the landing is judged.
    bcm->EngineOff();
    // Both limits include their own value, and the vertical one ignores the sign. Exceeding either
    // turns the landing into a crash.
    const bool landed = LastFrame().airSpeed <= bcm->WaterLandingAirSpeed() &&
                        std::abs(LastFrame().verticalSpeed) <= bcm->WaterLandingVelocity();
    if (landed) {
        isGrounded = true;
        // An empty contact is enough, since the tracker ignores it in water. The event follows the
        // tracker's update, so its listeners see the new flags.
        flightTracker->TouchDown({}, true);
        Tracking::Events::WaterLandEvent(true).Call();
    } else if (!flightTracker->HasCrashed() && Crash()) {
        // Skipped along with the event when Crash returns false, as when the autopilot moved the
        // aircraft to an airport.
        flightTracker->Crashed(true);
        Tracking::Events::WaterLandEvent(false).Call();
    }
}

void VehicleController::OnVehicleInCloud(const Tracking::Events::VehicleInCloudEvent& event) {
    if (event.EnteredCloud) {
        turbulenceConfiguration.OnEnterCloud();
    } else {
        turbulenceConfiguration.OnExitCloud();
    }
}

void VehicleController::OnOrientationChangedTriggered(const Tools::OrientationChangedEvent& event) {
    // Before the first cockpit is chosen a rotation needs no answer, as PrepareForFlight reads the
    // screen's orientation itself.
    if (instrumentCluster) {
        ChooseCockpitAsPerOrientation(event.ScreenOrientation);
    }
}

} // namespace Source::Aircrafts
