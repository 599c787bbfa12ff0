#pragma once

#include "Source/Tasks/Evaluators/DailyTaskEvaluator.h"

namespace Source::Tasks {

/// An aircraft with a landing gear that is not down.
class NoGearLandingEvaluator : public DailyTaskEvaluator {
public:
    std::string TypeName() const override { return "NoGearLandingEvaluator"; }
    bool Evaluate(DailyTasksDescriptor& descriptor) override;
};

} // namespace Source::Tasks
