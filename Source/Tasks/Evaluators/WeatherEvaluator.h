#pragma once

#include "Source/Data/WeatherProfile.h"
#include "Source/Tasks/Evaluators/DailyTaskEvaluator.h"

#include <memory>

namespace Source::Tasks {

/// Flown under that very weather profile (outside a flight there is none).
class WeatherEvaluator : public DailyTaskEvaluator {
public:
    std::string TypeName() const override { return "WeatherEvaluator"; }
    bool Evaluate(DailyTasksDescriptor& descriptor) override;
    std::shared_ptr<Data::WeatherProfile> targetWeather;
    /// The base's fields and "targetWeather" (a weather profile asset).
    void Read(const Engine::JsonReader& fields) override;
};

} // namespace Source::Tasks
