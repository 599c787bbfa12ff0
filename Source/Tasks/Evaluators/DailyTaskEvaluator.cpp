/*
 * Gathers the facts of a flight from take-off and touch-down events and joins them with a kind's
 * own result into a verdict. BeginPlay subscribes and clears the flags, the events set them, the
 * kind's Evaluate goes through ConditionsMatch, and OnDestroy unsubscribes. The flags add up from
 * one BeginPlay to the next, so it has to run before each flight that is judged on its own. The
 * ticking variant adds a tick function, which needs the world that BeginPlay stores.
 */
#include "Source/Tasks/Evaluators/DailyTaskEvaluator.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/JsonReader.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Ticking/TickManager.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/System/FlightGameModeBase.h"
#include "Source/Tasks/DailyTasksDescriptor.h"

#include <fmt/format.h>

namespace Source::Tasks {

using Aircrafts::Tracking::Events::TakeOffEvent;
using Aircrafts::Tracking::Events::TouchDownEvent;

DailyTaskEvaluator::~DailyTaskEvaluator() {
    // A descriptor asset outlives every world; it may go with subscriptions still standing at the process's end.
    if (subscribed) {
        TouchDownEvent::Unregister(*this, &DailyTaskEvaluator::OnTouchDown);
        TakeOffEvent::Unregister(*this, &DailyTaskEvaluator::OnTakeOff);
    }
}

void DailyTaskEvaluator::Read(const Engine::JsonReader& fields) {
    fields.Read("mustTakeOff", mustTakeOff);
    fields.Read("mustLandOnTargetAirport", mustLandOnTargetAirport);
    fields.ReadEnum("crashAllowance", crashAllowance,
                    {{"CannotCrash", CrashAllowance::CannotCrash},
                     {"CanCrash", CrashAllowance::CanCrash},
                     {"MustCrash", CrashAllowance::MustCrash}});
}

void DailyTaskEvaluator::BeginPlay(Engine::Ref<Ovreline::Core::World> newWorld) {
    // BeginPlay may run again without an OnDestroy between; the guard keeps the handlers from
    // being registered twice.
    if (!subscribed) {
        TouchDownEvent::Register(*this, &DailyTaskEvaluator::OnTouchDown);
        TakeOffEvent::Register(*this, &DailyTaskEvaluator::OnTakeOff);
        subscribed = true;
    }
    world = std::move(newWorld);
    const auto mode = world ? world->GetGameMode().Cast<System::FlightGameModeBase>() : nullptr;
    aircraft = mode ? mode->ActiveAircraft() : Engine::Ref<Aircrafts::VehicleController>();
    // The evaluator can outlive a scene, so facts of the previous flight are dropped here.
    HasTakenOff = false;
    HasLanded = false;
    HasLandedAtTargetAirport = false;
}

void DailyTaskEvaluator::OnDestroy() {
    if (subscribed) {
        TouchDownEvent::Unregister(*this, &DailyTaskEvaluator::OnTouchDown);
        TakeOffEvent::Unregister(*this, &DailyTaskEvaluator::OnTakeOff);
        subscribed = false;
    }
}

void DailyTaskEvaluator::OnTouchDown(const TouchDownEvent& event) {
    HasLanded = true;
    // Once true it stays true: a touch-down at the arrival airport followed by one elsewhere still
    // counts as reached.
    HasLandedAtTargetAirport = HasLandedAtTargetAirport || event.AtArrivalAirport;
}

void DailyTaskEvaluator::OnTakeOff(const TakeOffEvent&) {
    HasTakenOff = true;
}

// A single-stage task returns this flight's pass. A multi-stage task returns whether the stage
// count has reached maxStages, and each call changes that count, so it must run once per flight.
// With maxStages 3 and flights pass, pass, fail, pass, the stages go 1, 2, 0, 1 when inARow is
// set, and the task is still open; without inARow they go 1, 2, 2, 3 and the last flight completes
// it.
bool DailyTaskEvaluator::ConditionsMatch(bool logicResult, DailyTasksDescriptor& descriptor) {
    const bool takenOff = !mustTakeOff || HasTakenOff;
    const bool atTarget = !mustLandOnTargetAirport || HasLandedAtTargetAirport;
    const bool pass = logicResult && takenOff && atTarget && EvaluateCrashSituation();
    std::string log = fmt::format("{} ...\n", TypeName());
    if (!descriptor.multiStageTask) {
        log += fmt::format("\thas no streak. result ist {}\n", pass ? "True" : "False");
        Engine::Log::Info(log);
        return pass;
    }
    log += "\thas streak option\n";
    DailyTaskStatus& status = descriptor.TaskStatus();
    if (pass) {
        status.IncrementCurrentStage();
        log += "\tConditions match. Increasing streak.\n";
    } else if (descriptor.inARow) {
        log += "\tConditions don't match, we require a row, resetting streak.\n";
        status.SetCurrentStage(0);
    }
    const bool result = status.CurrentStage >= descriptor.maxStages;
    log += fmt::format("\tResults is {}\n", result ? "True" : "False");
    Engine::Log::Info(log);
    return result;
}

bool DailyTaskEvaluator::EvaluateCrashSituation() const {
    const auto* flying = Aircraft();
    if (flying == nullptr) {
        return true;
    }
    switch (crashAllowance) {
    case CrashAllowance::CannotCrash:
        return !flying->HasCrashed();
    case CrashAllowance::CanCrash:
        return true;
    case CrashAllowance::MustCrash:
        return flying->HasCrashed();
    }
    // Reached only by a value outside the three enumerators.
    return true;
}

Aircrafts::VehicleController* DailyTaskEvaluator::Aircraft() const {
    if (aircraft) {
        return aircraft.Get();
    }
    // A flight scene's subsystems begin before its game mode spawns the aircraft, so the board starts its tasks
    // with none there yet: the flight's aircraft is taken once it is.
    const auto* mode = FlightMode();
    // The aircraft found here is not stored, so the lookup repeats on each call while the member
    // is empty. Callers get a plain pointer and should ask again rather than keep it.
    const auto active = mode != nullptr ? mode->ActiveAircraft() : Engine::Ref<Aircrafts::VehicleController>();
    return active ? active.Get() : nullptr;
}

System::FlightGameModeBase* DailyTaskEvaluator::FlightMode() const {
    const auto mode = world ? world->GetGameMode().Cast<System::FlightGameModeBase>() : nullptr;
    return mode ? mode.Get() : nullptr;
}

TickingTaskEvaluator::TickingTaskEvaluator() : observer(std::make_shared<Ovreline::Ticking::TickFunc>()) {}

// The copy gets its own tick function with the same settings; sharing one would tie both
// evaluators to a single target and a single on/off switch.
TickingTaskEvaluator::TickingTaskEvaluator(const TickingTaskEvaluator& other)
    : DailyTaskEvaluator(other), observer(std::make_shared<Ovreline::Ticking::TickFunc>(*other.observer)) {}

TickingTaskEvaluator::~TickingTaskEvaluator() {
    // No engine object: the tick lists must not call a target that has gone.
    observer->ClearTickTarget();
}

void TickingTaskEvaluator::Read(const Engine::JsonReader& fields) {
    DailyTaskEvaluator::Read(fields);
    fields.ReadObject("observer", [&](const Engine::JsonReader& tick) { observer->Read(tick); });
}

void TickingTaskEvaluator::RegisterObserver() {
    // OnDestroy clears the target, so an evaluator started again is bound anew here.
    if (!observer->HasTickTarget()) {
        observer->SetTickTarget(*this);
    }
    // Without a world only the target is set, and no ticks arrive.
    if (world) {
        world->GetTickManager().UnregisterTickFunc(*observer);
        world->GetTickManager().RegisterTickFunc(*observer);
    }
}

void TickingTaskEvaluator::UnregisterTickFunc() {
    if (world) {
        world->GetTickManager().UnregisterTickFunc(*observer);
    }
}

// The base's OnDestroy leaves the world in place, so the tick function can still be removed from
// its manager afterwards. Clearing the target last also detaches this evaluator from a removal
// that is still queued.
void TickingTaskEvaluator::OnDestroy() {
    DailyTaskEvaluator::OnDestroy();
    UnregisterTickFunc();
    observer->ClearTickTarget();
}

} // namespace Source::Tasks
