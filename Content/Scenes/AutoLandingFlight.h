#pragma once

#include "Content/Scenes/StripFlight.h"

#include <functional>

namespace Content::Scenes {

/// The figures of one automatic landing on the test strip.
struct AutoLandingLog {
    bool engaged = false;
    float engagedX = 0;
    float engagedAltitude = 0;
    bool engagedGearDown = false;
    double engagedSeconds = 0;  ///< flight time at engagement
    double pathEndSeconds = -1; ///< when the aircraft passed the last beat, still in the air; -1 if it never did
    double touchDownSeconds = -1;
    float touchDownX = 0;
    float touchDownVerticalSpeed = 0;
    float touchDownAirSpeed = 0;
    bool touchDownGearDown = false;
    bool touchDownAtArrival = false;
    bool crashed = false;
    int forcedArrivals = 0; ///< "OOPSI!" notifications
    bool usedLap = false;
    bool brakesOn = false;
    bool stopped = false;
    float stopX = 0;
    bool stoppedOnRunway = false;
    /// The least height of the aircraft's lowest point above `watch` while over it (infinity if never over it).
    float watchClearance = 0;
    double seconds = 0;

    double SecondsToTouchDown() const { return touchDownSeconds - engagedSeconds; }
    bool Landed() const {
        return touchDownAtArrival && !crashed && forcedArrivals == 0 && stoppedOnRunway && usedLap && brakesOn;
    }
};

/// How the flight to the approach goes.
struct AutoLandingPlan {
    /// The scripted pilot cruises until the landing autopilot can engage, then engages it.
    double maxSeconds = 400;
    /// Runs once the autopilot has planned and engaged (obstacles put in its way then are not traced).
    std::function<void()> onEngaged;
    /// An obstacle's box (min x, max x, top) whose clearance is logged.
    float watchMinX = 0, watchMaxX = 0, watchTop = 0;
};

/// The scripted pilot takes off and cruises until the landing autopilot can engage; the seconds flown, or -1 when
/// it could not within `maxSeconds`.
double FlyToApproach(StripFlight& flight, const std::function<void()>& stepFrame, double maxSeconds = 400);

/// Flies the strip flight of `flight` with the scripted pilot to the arrival approach in cruise, engages the landing
/// autopilot at the first frame it can engage, and lets it land; then steps on until the aircraft stops, crashes or
/// the plan's time runs out. `stepFrame` advances the engine by one frame.
AutoLandingLog FlyAutoLanding(StripFlight& flight, const std::function<void()>& stepFrame,
                              const AutoLandingPlan& plan = {});

} // namespace Content::Scenes
