/*
 * Reads the flight tracker's UsedLap status at evaluation and compares it with the use the task
 * asks for.
 */
#include "Source/Tasks/Evaluators/ManualLandingEvaluator.h"

#include "Engine/Data/JsonReader.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Tasks/DailyTasksDescriptor.h"

namespace Source::Tasks {

void ManualLandingEvaluator::Read(const Engine::JsonReader& fields) {
    DailyTaskEvaluator::Read(fields);
    fields.Read("mustUseLapInstead", mustUseLapInstead);
}

bool ManualLandingEvaluator::Evaluate(DailyTasksDescriptor& descriptor) {
    const auto* flying = Aircraft();
    const bool used = flying != nullptr && flying->FlightTracker() &&
                      flying->FlightTracker()->Has(Aircrafts::Tracking::FlightStatus::UsedLap);
    // Without an aircraft or a tracker, used is false, which fails the task just when
    // mustUseLapInstead is true.
    return ConditionsMatch(used == mustUseLapInstead, descriptor);
}

} // namespace Source::Tasks
