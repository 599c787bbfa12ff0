/*
 * Passes a task when the drive of the flight's active aircraft data equals the one read from the
 * task's fields.
 */
#include "Source/Tasks/Evaluators/EngineTypeEvaluatorEvaluator.h"

#include "Engine/Data/JsonReader.h"
#include "Source/Data/AircraftData.h"
#include "Source/System/FlightGameModeBase.h"
#include "Source/Tasks/DailyTasksDescriptor.h"

namespace Source::Tasks {

void EngineTypeEvaluatorEvaluator::Read(const Engine::JsonReader& fields) {
    DailyTaskEvaluator::Read(fields);
    fields.ReadEnum("driveType", driveType);
}

bool EngineTypeEvaluatorEvaluator::Evaluate(DailyTasksDescriptor& descriptor) {
    const auto* mode = FlightMode();
    const auto data = mode ? mode->ActiveAircraftData() : Engine::Ref<Data::AircraftData>();
    // Without a mode the reference is empty, so this is false even when driveType is still None.
    driveTypeMatches = data && data->DriveType() == driveType;
    return ConditionsMatch(driveTypeMatches, descriptor);
}

} // namespace Source::Tasks
