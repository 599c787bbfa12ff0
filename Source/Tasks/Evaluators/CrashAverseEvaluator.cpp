/*
 * Splits the condition in two: Counts looks only at where the touch-down happened, Judge only at
 * the aircraft's state.
 */
#include "Source/Tasks/Evaluators/CrashAverseEvaluator.h"

#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"

namespace Source::Tasks {

bool CrashAverseEvaluator::Counts(const Aircrafts::Tracking::Events::TouchDownEvent& event) const {
    return event.AtArrivalAirport;
}

bool CrashAverseEvaluator::Judge(const Aircrafts::VehicleController& aircraft) const {
    return LandedWhole(aircraft) && AnyFailed(aircraft);
}

} // namespace Source::Tasks
