#pragma once

namespace Source::Flight {

/// What the aircraft's tracker knows of the flight, as the end of a flight and the screens read it.
struct FlightOutcome {
    float travelledDistance = 0; ///< metres
    bool tookOff = false;
    bool reachedDestination = false;
    bool waterLanded = false;
    bool crashed = false;
    bool grounded = true;
    bool usedLandingAutopilot = false;
};

} // namespace Source::Flight
