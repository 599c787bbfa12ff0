#pragma once

#include "Source/Data/AircraftData.h"
#include "Source/Tasks/Evaluators/DailyTaskEvaluator.h"

namespace Source::Tasks {

/// The flight's aircraft has that drive; false outside a flight.
class EngineTypeEvaluatorEvaluator : public DailyTaskEvaluator {
public:
    std::string TypeName() const override { return "EngineTypeEvaluatorEvaluator"; }
    bool Evaluate(DailyTasksDescriptor& descriptor) override;
    Data::DriveType driveType = Data::DriveType::None;
    bool driveTypeMatches = false;
    /// The base's fields and "driveType".
    void Read(const Engine::JsonReader& fields) override;
};

} // namespace Source::Tasks
