#pragma once

#include "Source/Tasks/Evaluators/DailyTaskEvaluator.h"

namespace Source::Tasks {

/// The flight's aircraft landed on water; false outside a flight.
class WaterLandingEvaluator : public DailyTaskEvaluator {
public:
    std::string TypeName() const override { return "WaterLandingEvaluator"; }
    bool Evaluate(DailyTasksDescriptor& descriptor) override;
};

} // namespace Source::Tasks
