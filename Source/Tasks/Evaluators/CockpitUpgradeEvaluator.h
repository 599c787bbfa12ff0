#pragma once

#include "Source/Aircrafts/FlightEnhancements.h"
#include "Source/Tasks/Evaluators/DailyTaskEvaluator.h"

namespace Source::Tasks {

/// Any of the required aids bought for the flight; with None required, none bought. Outside a flight: false, with no
/// stage change.
class CockpitUpgradeEvaluator : public DailyTaskEvaluator {
public:
    std::string TypeName() const override { return "CockpitUpgradeEvaluator"; }
    bool Evaluate(DailyTasksDescriptor& descriptor) override;
    Aircrafts::FlightEnhancements::Enhancement requiredEnhancements = Aircrafts::FlightEnhancements::Enhancement::None;
    /// The base's fields and "requiredEnhancements" (a list of enhancement names; empty for none).
    void Read(const Engine::JsonReader& fields) override;
};

} // namespace Source::Tasks
