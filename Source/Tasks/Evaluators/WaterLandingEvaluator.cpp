/*
 * Asks the aircraft at evaluation whether it has landed on water, and looks for that aircraft just
 * when there is a flight mode.
 */
#include "Source/Tasks/Evaluators/WaterLandingEvaluator.h"

#include "Source/Aircrafts/VehicleController.h"
#include "Source/System/FlightGameModeBase.h"
#include "Source/Tasks/DailyTasksDescriptor.h"

namespace Source::Tasks {

bool WaterLandingEvaluator::Evaluate(DailyTasksDescriptor& descriptor) {
    const auto* flying = FlightMode() != nullptr ? Aircraft() : nullptr;
    return ConditionsMatch(flying != nullptr && flying->HasWaterLanded(), descriptor);
}

} // namespace Source::Tasks
