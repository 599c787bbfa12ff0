/*
 * Declares a condition that hears of flips through an event instead of polling, with a
 * registration that ends with the object at the latest.
 */
#pragma once

#include "Source/Tasks/Evaluators/DailyTaskEvaluator.h"

namespace Source::Aircrafts::Tracking::Events {
class VehicleFlippedEvent;
}

namespace Source::Tasks {

/// No turn-around since the flight began.
class NoFlipEvaluator : public DailyTaskEvaluator {
public:
    std::string TypeName() const override { return "NoFlipEvaluator"; }
    bool Evaluate(DailyTasksDescriptor& descriptor) override;
    ~NoFlipEvaluator() override;
    void BeginPlay(Engine::Ref<Ovreline::Core::World> world) override;
    void OnDestroy() override;

private:
    void OnFlipped(const Aircrafts::Tracking::Events::VehicleFlippedEvent& event);
    bool hasFlipped = false;
    // True between registering and unregistering, so that the two stay paired.
    bool listening = false;
};

} // namespace Source::Tasks
