#pragma once

#include "Source/Tasks/Evaluators/DailyTaskEvaluator.h"

namespace Source::Tasks {

/// Only the common conditions decide.
class AlwaysTrueEvaluator : public DailyTaskEvaluator {
public:
    std::string TypeName() const override { return "AlwaysTrueEvaluator"; }
    bool Evaluate(DailyTasksDescriptor& descriptor) override;
};

} // namespace Source::Tasks
