#pragma once

#include "Source/Tasks/Evaluators/DailyTaskEvaluator.h"

namespace Source::Tasks {

/// The landing autopilot unused in the flight (used, with `mustUseLapInstead`).
class ManualLandingEvaluator : public DailyTaskEvaluator {
public:
    std::string TypeName() const override { return "ManualLandingEvaluator"; }
    bool Evaluate(DailyTasksDescriptor& descriptor) override;
    bool mustUseLapInstead = false;
    /// The base's fields and "mustUseLapInstead".
    void Read(const Engine::JsonReader& fields) override;
};

} // namespace Source::Tasks
