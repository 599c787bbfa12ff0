#pragma once

#include "Source/Tasks/Evaluators/DailyTaskEvaluator.h"

namespace Source::Tasks {

/// A kind that judges the aircraft at the last touch-down it counts; false when none came.
class TouchDownVerdictEvaluator : public DailyTaskEvaluator {
public:
    bool Evaluate(DailyTasksDescriptor& descriptor) override;
    void BeginPlay(Engine::Ref<Ovreline::Core::World> world) override;
    void OnTouchDown(const Aircrafts::Tracking::Events::TouchDownEvent& event) override;

protected:
    virtual bool Counts(const Aircrafts::Tracking::Events::TouchDownEvent& event) const = 0;
    virtual bool Judge(const Aircrafts::VehicleController& aircraft) const = 0;
    /// Neither crashed nor in water.
    static bool LandedWhole(const Aircrafts::VehicleController& aircraft);
    /// Some component has failed.
    static bool AnyFailed(const Aircrafts::VehicleController& aircraft);

private:
    bool verdict = false;
};

} // namespace Source::Tasks
