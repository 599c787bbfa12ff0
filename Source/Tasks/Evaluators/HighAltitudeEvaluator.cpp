/*
 * Keeps the highest altitude seen in the ticks of a flight and compares it with the target at
 * evaluation.
 */
#include "Source/Tasks/Evaluators/HighAltitudeEvaluator.h"

#include "Engine/Data/JsonReader.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Tasks/DailyTasksDescriptor.h"

#include <algorithm>

namespace Source::Tasks {

void HighAltitudeEvaluator::Read(const Engine::JsonReader& fields) {
    TickingTaskEvaluator::Read(fields);
    fields.Read("targetAltitude", targetAltitude);
}

void HighAltitudeEvaluator::BeginPlay(Engine::Ref<Ovreline::Core::World> newWorld) {
    TickingTaskEvaluator::BeginPlay(std::move(newWorld));
    // The peak restarts from 0 with each world, so altitudes below 0 are never recorded.
    maxRecordedAltitude = 0;
    if (FlightMode() != nullptr) {
        RegisterObserver();
    }
}

void HighAltitudeEvaluator::OnTick(float) {
    if (const auto* flying = Aircraft()) {
        // Altitudes of 900, 1200 and 700 leave 1200; a tick without an aircraft leaves the peak as
        // it was.
        maxRecordedAltitude = std::max(maxRecordedAltitude, flying->Bcm()->Altitude());
    }
}

bool HighAltitudeEvaluator::Evaluate(DailyTasksDescriptor& descriptor) {
    return ConditionsMatch(maxRecordedAltitude >= targetAltitude, descriptor);
}

} // namespace Source::Tasks
