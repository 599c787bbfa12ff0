/*
 * Counts every touch-down, so a later one replaces the verdict: a good landing followed by a
 * crashed touch-down ends as false.
 */
#include "Source/Tasks/Evaluators/FlawlessPilotingEvaluator.h"

#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"

namespace Source::Tasks {

bool FlawlessPilotingEvaluator::Counts(const Aircrafts::Tracking::Events::TouchDownEvent&) const {
    return true;
}

bool FlawlessPilotingEvaluator::Judge(const Aircrafts::VehicleController& aircraft) const {
    return LandedWhole(aircraft) && !AnyFailed(aircraft);
}

} // namespace Source::Tasks
