#pragma once

#include "Source/Tasks/Evaluators/DailyTaskEvaluator.h"

#include <cstdint>

namespace Source::Tasks {

/// The flight's score at least the target, in the landing challenge only when it says so.
class FlightQualityEvaluator : public DailyTaskEvaluator {
public:
    std::string TypeName() const override { return "FlightQualityEvaluator"; }
    bool Evaluate(DailyTasksDescriptor& descriptor) override;
    std::int32_t transportTargetQuality = 0;
    bool forLandingChallenge = false;
    /// The base's fields, "transportTargetQuality" (percent) and "forLandingChallenge".
    void Read(const Engine::JsonReader& fields) override;
    void BeginPlay(Engine::Ref<Ovreline::Core::World> world) override;

private:
    bool gameModeMatches = false;
};

} // namespace Source::Tasks
