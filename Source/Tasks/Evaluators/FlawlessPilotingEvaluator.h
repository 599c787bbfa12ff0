#pragma once

#include "Source/Tasks/Evaluators/TouchDownVerdictEvaluator.h"

namespace Source::Tasks {

/// The last touch-down, wherever it was: not crashed, not in water, nothing failed.
class FlawlessPilotingEvaluator : public TouchDownVerdictEvaluator {
public:
    std::string TypeName() const override { return "FlawlessPilotingEvaluator"; }

protected:
    bool Counts(const Aircrafts::Tracking::Events::TouchDownEvent& event) const override;
    bool Judge(const Aircrafts::VehicleController& aircraft) const override;
};

} // namespace Source::Tasks
