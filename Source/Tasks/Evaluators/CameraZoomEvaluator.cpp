/*
 * Remembers whether the camera left full zoom at any tick between a take-off and its touch-down.
 * BeginPlay clears that memory and registers the tick function, the flight events switch it on and
 * off, and Evaluate reads the result at the end.
 */
#include "Source/Tasks/Evaluators/CameraZoomEvaluator.h"

#include "Source/Aircrafts/Instruments/CameraZoomControls.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/System/FlightGameModeBase.h"
#include "Source/Tasks/DailyTasksDescriptor.h"

namespace Source::Tasks {

void CameraZoomEvaluator::BeginPlay(Engine::Ref<Ovreline::Core::World> newWorld) {
    TickingTaskEvaluator::BeginPlay(std::move(newWorld));
    hasZoomedOut = false;
    zoom = {};
    if (FlightMode() == nullptr) {
        return;
    }
    // Watched only in the air: a take-off turns the watch on, its touch-down off. The instrument is looked up at
    // the take-off, since the aircraft may not be spawned yet.
    Observer().SetStartWithTickEnabled(false);
    RegisterObserver();
}

void CameraZoomEvaluator::OnTakeOff(const Aircrafts::Tracking::Events::TakeOffEvent& event) {
    TickingTaskEvaluator::OnTakeOff(event);
    // The lookup runs only while no instrument is held, so later take-offs reuse it. If none is
    // found, the tick stays off and no zoom-out is recorded.
    const auto* flying = zoom ? nullptr : Aircraft();
    if (flying != nullptr && flying->InstrumentCluster()) {
        zoom = flying->InstrumentCluster()->GetInstrument<Aircrafts::Instruments::CameraZoomControls>();
    }
    if (zoom) {
        SetEnableTick(true);
    }
}

void CameraZoomEvaluator::OnTouchDown(const Aircrafts::Tracking::Events::TouchDownEvent& event) {
    TickingTaskEvaluator::OnTouchDown(event);
    if (zoom) {
        SetEnableTick(false);
    }
}

void CameraZoomEvaluator::OnTick(float) {
    // One tick out of full zoom is enough; only the next BeginPlay clears the flag.
    if (zoom && !zoom->MaxZoomedIn()) {
        hasZoomedOut = true;
    }
}

bool CameraZoomEvaluator::Evaluate(DailyTasksDescriptor& descriptor) {
    if (hasZoomedOut) {
        // The failure still goes through ConditionsMatch, so that a task requiring a row loses its
        // streak.
        return ConditionsMatch(false, descriptor);
    }
    const auto* flying = Aircraft();
    // This test is separate from crashAllowance, so CanCrash does not excuse a crash here.
    return ConditionsMatch(flying == nullptr || !flying->HasCrashed(), descriptor);
}

} // namespace Source::Tasks
