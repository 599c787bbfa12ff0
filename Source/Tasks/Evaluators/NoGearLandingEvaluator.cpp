/*
 * Looks at the gear once, at evaluation, so its state at that moment decides and not its state at
 * the touch-down; without an aircraft the condition fails.
 */
#include "Source/Tasks/Evaluators/NoGearLandingEvaluator.h"

#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Tasks/DailyTasksDescriptor.h"

namespace Source::Tasks {

bool NoGearLandingEvaluator::Evaluate(DailyTasksDescriptor& descriptor) {
    const auto* flying = Aircraft();
    const bool result = flying != nullptr && flying->Bcm()->HasLandingGear() && !flying->Bcm()->GearIsDown(false);
    return ConditionsMatch(result, descriptor);
}

} // namespace Source::Tasks
