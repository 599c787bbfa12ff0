#pragma once

#include "Source/Tasks/Evaluators/TouchDownVerdictEvaluator.h"

namespace Source::Tasks {

/// A touch-down at the arrival airport, neither crashed nor in water, with a component failed.
class CrashAverseEvaluator : public TouchDownVerdictEvaluator {
public:
    std::string TypeName() const override { return "CrashAverseEvaluator"; }

protected:
    bool Counts(const Aircrafts::Tracking::Events::TouchDownEvent& event) const override;
    bool Judge(const Aircrafts::VehicleController& aircraft) const override;
};

} // namespace Source::Tasks
