#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Tasks/Evaluators/DailyTaskEvaluator.h"

namespace Source::Aircrafts::Instruments {
class CameraZoomControls;
}

namespace Source::Tasks {

/// The camera stayed fully zoomed in from every take-off to its touch-down, and the aircraft did not crash.
class CameraZoomEvaluator : public TickingTaskEvaluator {
public:
    std::string TypeName() const override { return "CameraZoomEvaluator"; }
    bool Evaluate(DailyTasksDescriptor& descriptor) override;
    void BeginPlay(Engine::Ref<Ovreline::Core::World> world) override;
    void OnTakeOff(const Aircrafts::Tracking::Events::TakeOffEvent& event) override;
    void OnTouchDown(const Aircrafts::Tracking::Events::TouchDownEvent& event) override;
    bool HasZoomedOut() const { return hasZoomedOut; }

protected:
    void OnTick(float deltaTime) override;

private:
    Engine::Ref<Aircrafts::Instruments::CameraZoomControls> zoom;
    bool hasZoomedOut = false;
};

} // namespace Source::Tasks
