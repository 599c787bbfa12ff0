#pragma once

#include "Source/Environment/TimeOfDay.h"
#include "Source/Tasks/Evaluators/DailyTaskEvaluator.h"

namespace Source::Tasks {

/// Flown at that time of day (asked before the flight end turns the calendar).
class TimeOfDayEvaluator : public DailyTaskEvaluator {
public:
    std::string TypeName() const override { return "TimeOfDayEvaluator"; }
    bool Evaluate(DailyTasksDescriptor& descriptor) override;
    Environment::TimeOfDay targetTimeOfDay = Environment::TimeOfDay::Day;
    /// The base's fields and "targetTimeOfDay" (Any never matches: the calendar is day or night).
    void Read(const Engine::JsonReader& fields) override;
};

} // namespace Source::Tasks
