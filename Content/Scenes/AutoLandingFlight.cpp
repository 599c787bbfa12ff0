/*
 * Flies a test aircraft from its start to a landing by the autopilot and logs how it went. A
 * scripted pilot flies until the autopilot can take over; from there each pass steps one frame and
 * reads the aircraft, while event handlers add what polling would not show. The caller's stepFrame
 * moves the simulation, and each call is counted as HeadlessDriver::FrameSeconds, so it must
 * advance just one such frame. Both phases share one clock, so maxSeconds limits the whole flight,
 * not each part.
 */
#include "Content/Scenes/AutoLandingFlight.h"

#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/Landing/LandingAutoPilot.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"

#include <cmath>
#include <limits>

namespace Content::Scenes {

namespace Events = Source::Aircrafts::Tracking::Events;

// Returns the seconds flown when the autopilot can first engage, or -1 after a crash or when time
// runs out. It does not engage the autopilot; that is left to the caller. The aircraft, its
// control module and the autopilot must exist, as they are used unchecked.
double FlyToApproach(StripFlight& flight, const std::function<void()>& stepFrame, double maxSeconds) {
    auto& aircraft = *flight.aircraft;
    auto& lap = *aircraft.Bcm()->GetLandingAutoPilot();
    // A practice flight: only what a test breaks on purpose breaks.
    if (auto damage = aircraft.Bcm()->GetDamage()) {
        // The damage module is optional: an aircraft without one simply skips this.
        damage->DisableRandomFailures();
    }
    ScriptedPilot pilot(flight.aircraft);
    pilot.cruiseUntilX = TestStrip::ArrivalEnd;
    for (double t = 0; t < maxSeconds; t += Engine::HeadlessDriver::FrameSeconds) {
        // Tested before the frame is stepped, so the time returned counts only frames already
        // flown, and the aircraft is handed over in the very state that passed the test.
        if (aircraft.FlightTracker()->HasTakenOff() && lap.CanEngage()) {
            return t;
        }
        if (aircraft.FlightTracker()->HasCrashed()) {
            break;
        }
        pilot.Update();
        stepFrame();
    }
    return -1;
}

AutoLandingLog FlyAutoLanding(StripFlight& flight, const std::function<void()>& stepFrame,
                              const AutoLandingPlan& plan) {
    AutoLandingLog log;
    // Starting at infinity lets the first sample win the minimum. It stays infinite if the
    // aircraft is never seen inside the watched stretch.
    log.watchClearance = std::numeric_limits<float>::infinity();
    auto& aircraft = *flight.aircraft;
    auto& bcm = *aircraft.Bcm();
    auto& tracker = *aircraft.FlightTracker();
    auto& lap = *bcm.GetLandingAutoPilot();
    struct Recorders {
        AutoLandingLog* into;
        void OnTouchDown(const Events::TouchDownEvent& event) { into->touchDownAtArrival = event.AtArrivalAirport; }
        void OnCrashAverted(const Events::CrashAvertedEvent&) { ++into->forcedArrivals; }
    };
    Recorders recorders{&log};
    // Registered before the approach, so events from that phase are recorded too. A later
    // touch-down overwrites touchDownAtArrival, while forcedArrivals adds up.
    Events::TouchDownEvent::Register(recorders, &Recorders::OnTouchDown);
    Events::CrashAvertedEvent::Register(recorders, &Recorders::OnCrashAverted);

    double t = FlyToApproach(flight, stepFrame, plan.maxSeconds);
    if (t >= 0) {
        log.engaged = true;
        log.engagedSeconds = t;
        // Position and gear are noted before Engage, so they describe the aircraft as the pilot
        // left it.
        const auto at = aircraft.GetSceneObject().GetPosition();
        log.engagedX = at.x;
        log.engagedAltitude = at.y;
        log.engagedGearDown = bcm.GearIsDown(true);
        lap.Engage();
        if (plan.onEngaged) {
            plan.onEngaged();
        }
    } else {
        // Without an approach the clock is set to its limit, so the loop below does not run, but
        // the handlers are still removed and the closing fields filled in.
        t = plan.maxSeconds;
    }
    bool wasGrounded = false;
    for (; t < plan.maxSeconds; t += Engine::HeadlessDriver::FrameSeconds) {
        stepFrame();
        const auto at = aircraft.GetSceneObject().GetPosition();
        const bool grounded = aircraft.IsGrounded();
        {
            // The clearance is measured from the aircraft's underside. At height 12 with a ground
            // clearance of 2 and a watchTop of 7, the bottom is at 10 and the margin is 3; a
            // negative margin means it dipped below the top.
            const float bottom = at.y - aircraft.GroundClearance();
            if (at.x >= plan.watchMinX && at.x <= plan.watchMaxX) {
                log.watchClearance = std::min(log.watchClearance, bottom - plan.watchTop);
            }
            const auto& end = lap.approachData.GetBeat(lap.approachData.BeatCount() - 1).position;
            // A negative time means "not yet", so only the first passing of the path's last beat
            // counts, and only while the autopilot is still engaged. The path needs at least one
            // beat.
            if (log.pathEndSeconds < 0 && lap.IsEngaged() && at.x >= end.x) {
                log.pathEndSeconds = t;
            }
            // Touch-down is the first change from airborne to grounded, or a forced arrival, which
            // counts even if the aircraft never reads as grounded.
            if (log.touchDownSeconds < 0 && ((grounded && !wasGrounded) || log.forcedArrivals > 0)) {
                log.touchDownSeconds = t;
                log.touchDownX = at.x;
                // Both speeds come from the second-to-last tracked frame, not the latest. The sign
                // is dropped, so a sink of -1.5 is logged as 1.5.
                log.touchDownVerticalSpeed = std::abs(aircraft.SecondToLastFrame().verticalSpeed);
                log.touchDownAirSpeed = aircraft.SecondToLastFrame().airSpeed;
                log.touchDownGearDown = bcm.GearIsDown(false);
            }
            if (log.touchDownSeconds >= 0 && tracker.HasStopped()) {
                log.stopped = true;
                break;
            }
        }
        wasGrounded = grounded;
        // Checked after the readings, so a touch-down in the crashing frame is still logged.
        if (tracker.HasCrashed()) {
            break;
        }
    }
    // The handlers belong to a local object that points into the local log, so they must be gone
    // before returning. The loops above leave by break, not return, to reach this.
    Events::TouchDownEvent::Unregister(recorders, &Recorders::OnTouchDown);
    Events::CrashAvertedEvent::Unregister(recorders, &Recorders::OnCrashAverted);
    log.seconds = t;
    log.crashed = tracker.HasCrashed();
    log.usedLap = tracker.UsedLap();
    log.brakesOn = aircraft.BrakesEngaged();
    log.stopX = aircraft.GetSceneObject().GetPosition().x;
    // Needs a recorded stop: a crash or a timeout leaves it false wherever the aircraft came to
    // rest.
    log.stoppedOnRunway = log.stopped && log.stopX > TestStrip::ArrivalStart && log.stopX < TestStrip::ArrivalEnd &&
                          aircraft.IsGrounded();
    return log;
}

} // namespace Content::Scenes
