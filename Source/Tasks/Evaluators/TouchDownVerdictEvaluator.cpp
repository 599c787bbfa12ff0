/*
 * Keeps one verdict that each counted touch-down overwrites. The derived class decides through
 * Counts which touch-downs matter and through Judge what a good one is. Evaluate reports the
 * stored verdict, so it has to come after the touch-downs.
 */
#include "Source/Tasks/Evaluators/TouchDownVerdictEvaluator.h"

#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Tasks/DailyTasksDescriptor.h"

namespace Source::Tasks {

void TouchDownVerdictEvaluator::BeginPlay(Engine::Ref<Ovreline::Core::World> newWorld) {
    DailyTaskEvaluator::BeginPlay(std::move(newWorld));
    verdict = false;
}

void TouchDownVerdictEvaluator::OnTouchDown(const Aircrafts::Tracking::Events::TouchDownEvent& event) {
    DailyTaskEvaluator::OnTouchDown(event);
    if (Counts(event)) {
        const auto* flying = Aircraft();
        // Judged and stored at the event, so damage taken later changes nothing unless another
        // touch-down counts.
        verdict = flying != nullptr && Judge(*flying);
    }
}

bool TouchDownVerdictEvaluator::Evaluate(DailyTasksDescriptor& descriptor) {
    return ConditionsMatch(verdict, descriptor);
}

bool TouchDownVerdictEvaluator::LandedWhole(const Aircrafts::VehicleController& aircraft) {
    return !aircraft.HasCrashed() && !aircraft.HasWaterLanded();
}

bool TouchDownVerdictEvaluator::AnyFailed(const Aircrafts::VehicleController& aircraft) {
    // A missing body module or damage module reads as nothing failed.
    const auto damage = aircraft.Bcm() ? aircraft.Bcm()->GetDamage() : nullptr;
    return damage && damage->AnyComponentFailed();
}

} // namespace Source::Tasks
