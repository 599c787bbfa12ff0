/*
 * Samples the flap stage on each tick until one above 0 is seen, and passes when none was.
 */
#include "Source/Tasks/Evaluators/NoFlapsEvaluator.h"

#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Tasks/DailyTasksDescriptor.h"

namespace Source::Tasks {

void NoFlapsEvaluator::BeginPlay(Engine::Ref<Ovreline::Core::World> newWorld) {
    TickingTaskEvaluator::BeginPlay(std::move(newWorld));
    usedFlaps = false;
    if (FlightMode() != nullptr) {
        RegisterObserver();
    }
}

void NoFlapsEvaluator::OnTick(float) {
    const auto* flying = Aircraft();
    if (usedFlaps || flying == nullptr) {
        // Once usedFlaps is true, nothing turns it back before the next BeginPlay, so further
        // ticks could not change the result.
        SetEnableTick(false);
        return;
    }
    usedFlaps = flying->Bcm()->FlapStage() > 0;
}

bool NoFlapsEvaluator::Evaluate(DailyTasksDescriptor& descriptor) {
    return ConditionsMatch(!usedFlaps, descriptor);
}

} // namespace Source::Tasks
