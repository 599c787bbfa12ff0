/*
 * Compares the shared calendar's time of day with the target; nothing is kept from the flight, so
 * the answer depends on when Evaluate is called.
 */
#include "Source/Tasks/Evaluators/TimeOfDayEvaluator.h"

#include "Engine/Data/JsonReader.h"
#include "Source/Environment/Calendar.h"
#include "Source/Tasks/DailyTasksDescriptor.h"

namespace Source::Tasks {

void TimeOfDayEvaluator::Read(const Engine::JsonReader& fields) {
    DailyTaskEvaluator::Read(fields);
    fields.ReadEnum("targetTimeOfDay", targetTimeOfDay);
}

bool TimeOfDayEvaluator::Evaluate(DailyTasksDescriptor& descriptor) {
    return ConditionsMatch(Environment::Calendar::Shared().TimeOfDay() == targetTimeOfDay, descriptor);
}

} // namespace Source::Tasks
