/*
 * Flies the aircraft to an airport's touch-down point along a path planned at the moment of
 * engaging. Engage plans beats from the present position, lifts them over obstacles, smooths them
 * into a curve, then locks the cockpit controls and pauses the flight simulation. From then on
 * each physics tick moves and turns the object directly along the curve, with a flare near the
 * ground, until the aircraft is grounded and Disengage gives simulation and controls back. Engage
 * does not ask CanEngage, so that check is the caller's. lastApproachIndex carries the progress
 * between ticks and feeds ApproachPercent.
 */
#include "Source/Aircrafts/Landing/LandingAutoPilot.h"

#include "Engine/Core/CurvePath.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MathTools.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Tools/VectorTools.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/FlightEnhancements.h"
#include "Source/Aircrafts/Instruments/AutoPilotController.h"
#include "Source/Aircrafts/Instruments/EngineKey.h"
#include "Source/Aircrafts/Instruments/FlipButton.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Instruments/Throttle.h"
#include "Source/Aircrafts/Instruments/WingFlapsControls.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Tools/LayerTools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>

namespace Source::Aircrafts::Landing {

using ::Engine::Vec2;
using Ovreline::Ticking::TickGroup;

namespace {

constexpr int MaxObstacleHits = 10;
constexpr float PathAngleError = 0.3f;
// Past the last beat the aircraft sinks at least this fast, so an approach that ends in the air still ends.
constexpr float MinFlyOnSink = 2;
// The flare: within this many seconds of sinking to the touch-down height the sink eases off, down to this share
// of the aircraft's optimal landing velocity.
constexpr float FlareSeconds = 1;
constexpr float FlareSinkShare = 0.5f;
// The share of the approach's final speed left at touch-down.
constexpr float FlareSpeedShare = 0.65f;
// Metres below the touch-down point the flare still holds, for a runway a little lower than planned.
constexpr float FlareMargin = 0.5f;

// Turns the short way round: halfway from 350 to 0 is 355, not 175.
float LerpAngle(float from, float to, float t) {
    return from + ::Engine::MathTools::DeltaAngle(from, to) * t;
}

} // namespace

LandingAutoPilot::LandingAutoPilot() {
    ComponentTick().SetTickGroup(TickGroup::Physics);
    ComponentTick().SetStartWithTickEnabled(false);
}

void LandingAutoPilot::LateBeginPlay() {
    ComponentTick().SetTickGroup(TickGroup::Physics);
    SetEnableTick(false);
    ActorComponent::LateBeginPlay();
}

float LandingAutoPilot::ApproachPercent() const {
    if (lastApproachIndex < 0 || approachData.beats.empty()) {
        return 0;
    }
    // Stays below 1, as FollowApproach caps the index at the last segment: with 11 beats the
    // highest value is 9 / 11, about 0.82.
    return static_cast<float>(lastApproachIndex) / static_cast<float>(approachData.BeatCount());
}

bool LandingAutoPilot::ApproachingArrival() const {
    const auto& tracker = aircraft->FlightTracker();
    return tracker->IsApproachingAirport(tracker->ArrivalAirportBounds);
}

bool LandingAutoPilot::CanEngage() const {
    if (!aircraft) {
        return false;
    }
    const auto& bcm = *aircraft->Bcm();
    const auto& tracker = *aircraft->FlightTracker();
    const ::Engine::Bounds& airport =
        ApproachingArrival() ? tracker.ArrivalAirportBounds : tracker.DepartureAirportBounds;
    const Vec2 at = aircraft->GetSceneObject().GetPosition();
    const Vec2 toAirport = (Vec2(airport.center.x, airport.center.y) - at).Normalized();
    const Vec2 facing = bcm.DirectionIsRight() ? Vec2(1, 0) : Vec2(-1, 0);
    // The height limit shrinks with the progress of the approach: a limit of 300 at 0.5 leaves
    // 150. The aircraft must be at or below it, and its facing, right or left, must point to the
    // airport's centre within the approach angle.
    if (!(at.y <= bcm.LandingApproachAltitude() * (1 - ApproachPercent())) ||
        !Ovreline::Tools::VectorTools::IsFacingWithinAngle({facing.x, facing.y, 0}, {toAirport.x, toAirport.y, 0},
                                                           bcm.LandingApproachAngle())) {
        return false;
    }
    if (bcm.IsGrounded()) {
        return false;
    }
    return tracker.LeftDepartureAirport() && !tracker.IsAboveAnyAirport();
}

void LandingAutoPilot::Engage() {
    if (!aircraft) {
        return;
    }
    // Planned before the simulation is paused and the velocity zeroed, so the beats start from the
    // flight as it was.
    CreateApproach();
    ::Engine::Log::Info("Disable aircraft controls");
    SetControlsEnabled(false);
    ::Engine::Log::Info("Disable simulation");
    TakeOutOfSimulation();
    SetEnableTick(true);
    isEngaged = true;
    aircraft->FlightTracker()->SetFlag(Tracking::FlightStatus::UsedLap);
}

void LandingAutoPilot::TakeOutOfSimulation() {
    if (auto damage = aircraft->Bcm()->GetDamage()) {
        damage->DisableRandomFailures();
    }
    aircraft->PauseSimulation(true);
    ::Engine::PhysicsBody& body = aircraft->Bcm()->Body().Body();
    // FollowApproach sets the position itself, so a velocity left on the body could add a second
    // motion to it.
    body.SetVelocity(Vec2::Zero());
    body.SetAngularVelocity(0);
}

void LandingAutoPilot::SetControlsEnabled(bool enabled) {
    bool cockpit = false;
    // Both cockpits are switched, so the one not on the screen doesn't keep live controls. Either
    // may be absent.
    for (const auto& cluster : {aircraft->PortraitCockpit(), aircraft->LandscapeCockpit()}) {
        if (!cluster) {
            continue;
        }
        cockpit = true;
        for (const auto& instrument : std::initializer_list<::Engine::Ref<Instruments::Instrument>>{
                 cluster->GetInstrument<Instruments::Throttle>(), cluster->GetInstrument<Instruments::FlipButton>(),
                 cluster->GetInstrument<Instruments::WingFlapsControls>(),
                 cluster->GetInstrument<Instruments::EngineKey>()}) {
            if (instrument) {
                enabled ? instrument->Enable() : instrument->Disable();
            }
        }
        if (auto pilot = cluster->GetInstrument<Instruments::AutoPilotController>();
            pilot && aircraft->Enhancements().WithAutoPilot()) {
            enabled ? pilot->Enable() : pilot->Disable();
        }
        if (enabled) {
            // The controls come back with the throttle at zero, so the landing roll starts without
            // the thrust set before the approach.
            if (auto throttle = cluster->GetInstrument<Instruments::Throttle>()) {
                throttle->OverrideThrottle(0);
            }
        }
    }
    if (enabled && !cockpit) {
        // No lever to pull back: the engine goes to idle as the throttle's override would have set it.
        aircraft->Bcm()->ChangeEngineRpm(aircraft->Bcm()->EngineIdleRpm());
    }
}

int LandingAutoPilot::SegmentCount(float approachDistance) {
    // One segment per 100 units, halves going to the even number: 1250 gives 12 and 1350 gives 14.
    // A distance of 50 or less gives 0, which GenerateApproachPath turns into a single beat at the
    // touch-down point.
    return ::Engine::MathTools::RoundHalfToEven(approachDistance / 100);
}

void LandingAutoPilot::CreateApproach() {
    const Vec2 start = aircraft->GetSceneObject().GetPosition();
    const Vec2 touchDown =
        ApproachingArrival() ? aircraft->ArrivalTouchDownPosition() : aircraft->DepartureTouchDownPosition();
    ::Engine::Log::Info(fmt::format("Creating approach path from ({:.2f}, {:.2f}, 0.00) to ({:.2f}, {:.2f})", start.x,
                                    start.y, touchDown.x, touchDown.y));
    std::vector<ApproachBeat> beats =
        GenerateApproachPath(SegmentCount(aircraft->Bcm()->LandingApproachDistance()), start, touchDown);
    ::Engine::Log::Info("Trace obstacles on path");
    // Done before the smoothing, so the curve is drawn through the lifted beats and not along the
    // straight line.
    TraceObstacles(beats);
    ::Engine::Log::Info("Smoothing path");
    // The path's own object, at the origin so its points are world points; it stays with the scene.
    ::Engine::SceneObject::Create("Approach Path Root");
    std::vector<Vec2> anchors;
    anchors.reserve(beats.size());
    for (const ApproachBeat& beat : beats) {
        anchors.push_back(beat.position);
    }
    ::Engine::VertexPath path = ::Engine::CurvePath(std::move(anchors)).Sample(PathAngleError, 0);
    ::Engine::Log::Info("Prepping approach data");
    approachData = ApproachData{std::move(beats), std::move(path)};
}

// Beats lie evenly on the straight line to the touch-down point and the speed changes evenly with
// them, but the rotation is level by halfway. With 10 segments, speeds 60 to 40 and a rotation of
// 8, beat 3 gets speed 54 and rotation 3.2, and beats 5 to 10 get rotation 0.
std::vector<ApproachBeat> LandingAutoPilot::GenerateApproachPath(int segments, Vec2 start, Vec2 touchDown) const {
    std::vector<ApproachBeat> beats;
    if (segments < 0) {
        return beats;
    }
    const auto& bcm = *aircraft->Bcm();
    const float startSpeed = std::abs(aircraft->SecondToLastFrame().velocity.x);
    const float endSpeed = bcm.FlapStressSpeed() - bcm.WingLiftBufferZoneSpeed();
    const float rotation = aircraft->GetSceneObject().GetRotation();
    beats.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        // One segment: the single beat past the start is the touch-down point.
        const float f = segments == 0 ? 1.0f : static_cast<float>(i) / static_cast<float>(segments);
        const float along = std::clamp(f, 0.0f, 1.0f);
        beats.push_back({start + (touchDown - start) * along, startSpeed + (endSpeed - startSpeed) * along,
                         LerpAngle(rotation, 0, std::clamp(2 * f, 0.0f, 1.0f))});
    }
    return beats;
}

void LandingAutoPilot::TraceObstacles(std::vector<ApproachBeat>& beats) const {
    std::array<::Engine::CastHit, MaxObstacleHits> hits{};
    const float height = 2 * aircraft->VehicleBounds().extents.y;
    const float radius = aircraft->CollisionCourseScanRadius();
    // Both ends are written back, so the next segment is cast from a beat already lifted. The
    // touch-down beat can be lifted too; the approach then ends in the air and FollowApproach
    // flies on from there.
    for (std::size_t i = 0; i + 1 < beats.size(); ++i) {
        ApproachBeat from = beats[i];
        ApproachBeat to = beats[i + 1];
        const Vec2 span = to.position - from.position;
        const int count = ::Engine::Physics2D::CircleCastAll(from.position, radius, span.Normalized(), span.Magnitude(),
                                                             ::Engine::LayerMask::All(), hits);
        if (count > 0) {
            ::Engine::Log::Info(fmt::format("Found {} obstacles on segment from {} to {}", count, i, i + 1));
        }
        for (int h = 0; h < count; ++h) {
            const ::Engine::CastHit& hit = hits[static_cast<std::size_t>(h)];
            if (hit.isTrigger || hit.collider == nullptr || hit.collider->Owner() == nullptr) {
                continue;
            }
            const int layer = hit.collider->Owner()->GetSceneObject().GetLayer();
            // The path starts at an aircraft and ends at an airport, so counting these would lift
            // its own ends.
            if (Tools::LayerTools::HasLayer(Tools::LayerTools::AirportLayers(), layer) ||
                Tools::LayerTools::HasLayer(Tools::LayerTools::AircraftLayers(), layer)) {
                continue;
            }
            const float top = hit.collider->Bounds().max.y;
            for (ApproachBeat* beat : {&from, &to}) {
                // Lifted to clear the obstacle by the aircraft's full height and one unit more: a
                // top at 40 and a height of 3 put the beat at 44. A beat at or above the top
                // stays.
                if (beat->position.y < top) {
                    beat->position.y = top + height + 1;
                }
            }
        }
        beats[i] = from;
        beats[i + 1] = to;
    }
}

void LandingAutoPilot::ProcessTick(float deltaTime, TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    if (!aircraft || !isEngaged) {
        return;
    }
    if (aircraft->Bcm()->IsGrounded()) {
        Disengage(false);
        return;
    }
    // A simulation running again would move the aircraft along with the path, so it is paused once
    // more.
    if (aircraft->Bcm()->IsSimulated()) {
        TakeOutOfSimulation();
    }
    FollowApproach(deltaTime);
}

void LandingAutoPilot::FollowApproach(float deltaTime) {
    auto& bcm = *aircraft->Bcm();
    ::Engine::SceneObject& self = aircraft->GetSceneObject();
    const Vec2 p = self.GetPosition();
    const bool right = bcm.DirectionIsRight();
    int k = right ? approachData.GetFlooredBeatIndex(p) : approachData.GetCeiledBeatIndex(p);
    if (bcm.IsAtFlapSafeSpeed() && bcm.HasLandingGear() && !bcm.GearIsDown(true)) {
        bcm.GearDown();
    }
    const int last = approachData.BeatCount() - 1;
    // Keeps the index from falling back when the nearest path point does, so speed and rotation
    // don't return to an earlier segment's.
    k = std::max(k, lastApproachIndex);
    // Leaves room for beat k + 1: 11 beats allow k up to 9.
    k = std::min(k, std::max(last - 1, 0));
    const ApproachBeat& a = approachData.GetBeat(k);
    const ApproachBeat& b = approachData.GetBeat(k + 1);

    const Vec2 onPath = approachData.GetApproachAt(p);
    const Vec2 s = (b.position - a.position).Normalized();
    const Vec2 ahead = approachData.GetApproachAt(p + s);
    const float spanX = b.position.x - a.position.x;
    // Measured along x alone, which serves both directions as the signs cancel: from 100 to 0, at
    // 75, t is 0.25. A segment without width takes its end beat's values.
    const float t = spanX == 0 ? 1.0f : std::clamp((p.x - a.position.x) / spanX, 0.0f, 1.0f);
    float rotation = LerpAngle(a.orientation, b.orientation, t);
    const float speed = a.targetSpeed + (b.targetSpeed - a.targetSpeed) * t;
    // Mostly along the path, with a light pull back to it. One unit above a level path the two
    // parts are (1, 0) and 0.15 times (0.71, -0.71), a descent of about 5.5 degrees.
    const Vec2 direction = (((ahead - p).Normalized() * 0.15f + (ahead - onPath).Normalized()) / 2).Normalized();
    Vec2 velocity = direction * speed;

    // At the path's end there is no direction left: an approach that ends in the air would hover for ever. Past the
    // last beat the aircraft flies on at the final speed, sinking as on the final segment, until it touches down.
    const ApproachBeat& end = approachData.GetBeat(last);
    const bool passedEnd = k >= last - 1 && (right ? p.x >= end.position.x : p.x <= end.position.x);
    if (passedEnd || direction == Vec2::Zero()) {
        const float finalSpan = std::abs(spanX);
        // The final segment's slope at the final speed: a drop of 10 over 100 at speed 40 sinks at
        // 4, while a drop of 3 gives 1.2 and is raised to MinFlyOnSink.
        const float finalSink =
            finalSpan > 0 ? std::max(a.position.y - b.position.y, 0.0f) / finalSpan * end.targetSpeed : 0.0f;
        velocity = {static_cast<float>(bcm.DirectionIndicator()) * end.targetSpeed, -std::max(finalSink, MinFlyOnSink)};
        rotation = end.orientation;
    }
    self.SetPosition(p + Flare(velocity, p) * deltaTime);
    self.SetRotation(rotation);
    lastApproachIndex = k;
}

Vec2 LandingAutoPilot::Flare(Vec2 velocity, Vec2 at) const {
    // The beats place the aircraft's origin, which rests on the runway at the touch-down point.
    const float height = at.y - approachData.GetBeat(approachData.BeatCount() - 1).position.y + FlareMargin;
    if (!(height > 0)) {
        // Below the touch-down point: the flare is over, and only an approach ending in the air gets here.
        velocity.x *= FlareSpeedShare;
        return velocity;
    }
    const float gentlest = FlareSinkShare * aircraft->Bcm()->OptimalLandingVelocity();
    // With an optimal landing velocity of 4 the gentlest sink is 2. Sinking at 10, the aircraft is
    // left alone from height 10 up; at height 6 it is held to 6.
    const float allowed = std::max(gentlest, height / FlareSeconds);
    const float sink = -velocity.y;
    if (!(sink > allowed)) {
        return velocity;
    }
    // The flare trades speed too, so a fast aircraft touches down slow enough for its brakes to hold on the runway.
    const float progress = sink > gentlest ? (sink - allowed) / (sink - gentlest) : 1.0f;
    // In that example progress is (10 - 6) / (10 - 2) = 0.5, so the forward speed is scaled by 1 -
    // 0.35 * 0.5 = 0.825, reaching 0.65 when the sink is at its gentlest.
    velocity.x *= 1 - (1 - FlareSpeedShare) * std::clamp(progress, 0.0f, 1.0f);
    velocity.y = -allowed;
    return velocity;
}

void LandingAutoPilot::Disengage(bool forceZeroVelocity) {
    auto& bcm = *aircraft->Bcm();
    // Read before the simulation resumes; the sink is left out, so a touch-down rolls on level.
    const float rolling = static_cast<float>(bcm.DirectionIndicator()) * bcm.AirSpeed();
    aircraft->ResumeSimulation();
    ::Engine::PhysicsBody& body = bcm.Body().Body();
    body.SetVelocity(forceZeroVelocity ? Vec2::Zero() : Vec2(rolling, 0));
    if (forceZeroVelocity) {
        body.SetAngularVelocity(0);
    }
    bcm.ForceEngageBrakes();
    isEngaged = false;
    SetControlsEnabled(true);
    SetEnableTick(false);
}

} // namespace Source::Aircrafts::Landing
