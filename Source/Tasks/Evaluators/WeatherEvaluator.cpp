/*
 * Compares the flight's weather profile with the target by pointer, so another profile object with
 * equal contents does not match.
 */
#include "Source/Tasks/Evaluators/WeatherEvaluator.h"

#include "Engine/Data/JsonReader.h"
#include "Source/Data/WeatherProfile.h"
#include "Source/System/FlightGameModeBase.h"
#include "Source/Tasks/DailyTasksDescriptor.h"

#include <memory>

namespace Source::Tasks {

void WeatherEvaluator::Read(const Engine::JsonReader& fields) {
    DailyTaskEvaluator::Read(fields);
    fields.ReadAsset("targetWeather", targetWeather);
}

bool WeatherEvaluator::Evaluate(DailyTasksDescriptor& descriptor) {
    const auto* mode = FlightMode();
    const auto profile = mode ? mode->WeatherInfo().profile : nullptr;
    // Outside a flight the profile is null, which matches no loaded target.
    return ConditionsMatch(profile == targetWeather, descriptor);
}

} // namespace Source::Tasks
