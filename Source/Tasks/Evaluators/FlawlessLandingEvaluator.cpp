/*
 * Counts just the touch-downs flagged as at the arrival airport, so a later one elsewhere leaves
 * the earlier verdict standing.
 */
#include "Source/Tasks/Evaluators/FlawlessLandingEvaluator.h"

#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"

namespace Source::Tasks {

bool FlawlessLandingEvaluator::Counts(const Aircrafts::Tracking::Events::TouchDownEvent& event) const {
    return event.AtArrivalAirport;
}

bool FlawlessLandingEvaluator::Judge(const Aircrafts::VehicleController& aircraft) const {
    return LandedWhole(aircraft) && !AnyFailed(aircraft);
}

} // namespace Source::Tasks
