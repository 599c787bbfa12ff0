/*
 * Listens for flip events from the first BeginPlay until OnDestroy, and passes when none arrived
 * since the latest BeginPlay.
 */
#include "Source/Tasks/Evaluators/NoFlipEvaluator.h"

#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Tasks/DailyTasksDescriptor.h"

namespace Source::Tasks {

using Aircrafts::Tracking::Events::VehicleFlippedEvent;

NoFlipEvaluator::~NoFlipEvaluator() {
    // Ends the registration of an evaluator dropped without OnDestroy; after an earlier OnDestroy
    // the listening flag skips the unregistering.
    NoFlipEvaluator::OnDestroy();
}

void NoFlipEvaluator::BeginPlay(Engine::Ref<Ovreline::Core::World> newWorld) {
    DailyTaskEvaluator::BeginPlay(std::move(newWorld));
    hasFlipped = false;
    // BeginPlay runs again for each world, and this keeps it to one registration.
    if (!listening) {
        VehicleFlippedEvent::Register(*this, &NoFlipEvaluator::OnFlipped);
        listening = true;
    }
}

void NoFlipEvaluator::OnDestroy() {
    DailyTaskEvaluator::OnDestroy();
    if (listening) {
        VehicleFlippedEvent::Unregister(*this, &NoFlipEvaluator::OnFlipped);
        listening = false;
    }
}

void NoFlipEvaluator::OnFlipped(const VehicleFlippedEvent&) {
    hasFlipped = true;
}

bool NoFlipEvaluator::Evaluate(DailyTasksDescriptor& descriptor) {
    return ConditionsMatch(!hasFlipped, descriptor);
}

} // namespace Source::Tasks
