#pragma once

#include "Source/Tasks/Evaluators/DailyTaskEvaluator.h"

namespace Source::Tasks {

/// The highest the aircraft flew since the flight began reached the target.
class HighAltitudeEvaluator : public TickingTaskEvaluator {
public:
    std::string TypeName() const override { return "HighAltitudeEvaluator"; }
    bool Evaluate(DailyTasksDescriptor& descriptor) override;
    float targetAltitude = 0;
    /// The base's fields and "targetAltitude" (world metres).
    void Read(const Engine::JsonReader& fields) override;
    void BeginPlay(Engine::Ref<Ovreline::Core::World> world) override;
    float MaxRecordedAltitude() const { return maxRecordedAltitude; }

protected:
    void OnTick(float deltaTime) override;

private:
    float maxRecordedAltitude = 0;
};

} // namespace Source::Tasks
