/*
 * Hands a constant true to the shared conditions, so the take-off, landing, crash and stage rules
 * decide alone.
 */
#include "Source/Tasks/Evaluators/AlwaysTrueEvaluator.h"

#include "Source/Tasks/DailyTasksDescriptor.h"

namespace Source::Tasks {

bool AlwaysTrueEvaluator::Evaluate(DailyTasksDescriptor& descriptor) {
    return ConditionsMatch(true, descriptor);
}

} // namespace Source::Tasks
