/*
 * Declares a ticking condition that latches one flag during a flight and reads it at the end.
 */
#pragma once

#include "Source/Tasks/Evaluators/DailyTaskEvaluator.h"

namespace Source::Tasks {

/// The flaps never left stage 0.
class NoFlapsEvaluator : public TickingTaskEvaluator {
public:
    std::string TypeName() const override { return "NoFlapsEvaluator"; }
    bool Evaluate(DailyTasksDescriptor& descriptor) override;
    void BeginPlay(Engine::Ref<Ovreline::Core::World> world) override;
    bool UsedFlaps() const { return usedFlaps; }

protected:
    void OnTick(float deltaTime) override;

private:
    // Set by OnTick and cleared by BeginPlay, so it covers one world.
    bool usedFlaps = false;
};

} // namespace Source::Tasks
