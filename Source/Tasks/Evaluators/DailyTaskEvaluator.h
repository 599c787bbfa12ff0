#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Ticking/ITickable.h"
#include "Ovreline/Ticking/TickFunc.h"
#include "Source/Tasks/Evaluators/ITaskEvaluator.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class JsonReader;
}

namespace Source::Aircrafts {
class VehicleController;
}
namespace Source::Aircrafts::Tracking::Events {
class TakeOffEvent;
class TouchDownEvent;
} // namespace Source::Aircrafts::Tracking::Events
namespace Source::System {
class FlightGameModeBase;
}

namespace Source::Tasks {

enum class CrashAllowance { CannotCrash = 0, CanCrash = 1, MustCrash = 2 };

/// What every task asks of a flight (a take-off, a touch-down at the arrival airport, a crash or none) and the
/// stage count of a task of several flights; each kind adds the flight fact it checks.
class DailyTaskEvaluator : public ITaskEvaluator {
public:
    bool mustTakeOff = false;
    bool mustLandOnTargetAirport = false;
    CrashAllowance crashAllowance = CrashAllowance::CannotCrash;

    ~DailyTaskEvaluator() override;

    /// "mustTakeOff", "mustLandOnTargetAirport", "crashAllowance"; a kind reads its own parameters after these.
    virtual void Read(const Engine::JsonReader& fields);
    /// The kind's name in the log ("FlawlessLandingEvaluator").
    virtual std::string TypeName() const = 0;

    void BeginPlay(Engine::Ref<Ovreline::Core::World> world) override;
    void OnDestroy() override;

    virtual void OnTouchDown(const Aircrafts::Tracking::Events::TouchDownEvent& event);
    virtual void OnTakeOff(const Aircrafts::Tracking::Events::TakeOffEvent& event);

    bool HasTakenOff = false;
    bool HasLanded = false;
    bool HasLandedAtTargetAirport = false;

    /// The common conditions over the kind's own result, with the stage count of a task of several flights.
    bool ConditionsMatch(bool logicResult, DailyTasksDescriptor& descriptor);
    /// True without an aircraft.
    bool EvaluateCrashSituation() const;

protected:
    /// The aircraft of `BeginPlay`, or the flight's once it has one; null outside a flight and once it is gone.
    Aircrafts::VehicleController* Aircraft() const;
    /// The world's flight game mode; null outside a flight.
    System::FlightGameModeBase* FlightMode() const;

    Engine::Ref<Ovreline::Core::World> world;
    Engine::Ref<Aircrafts::VehicleController> aircraft;

private:
    bool subscribed = false;
};

/// A kind that watches every tick of the flight: its tick function is authored ("observer"); `OnTick` gets them.
class TickingTaskEvaluator : public DailyTaskEvaluator, public Ovreline::Ticking::ITickable {
public:
    TickingTaskEvaluator();
    TickingTaskEvaluator(const TickingTaskEvaluator& other);
    TickingTaskEvaluator& operator=(const TickingTaskEvaluator&) = delete;
    ~TickingTaskEvaluator() override;

    /// The base's fields and "observer" (the tick settings).
    void Read(const Engine::JsonReader& fields) override;
    void OnDestroy() override;

    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup) final { OnTick(deltaTime); }
    void SetEnableTick(bool shouldTick) final { observer->SetEnableTick(shouldTick); }
    void UnregisterTickFunc() final;
    void OnEnableTick() final {}
    void OnDisableTick() final {}

    Ovreline::Ticking::TickFunc& Observer() const { return *observer; }

protected:
    /// Binds this evaluator to its tick function and registers it with the world (removal queued first, so a
    /// restarted evaluator stays registered once).
    void RegisterObserver();
    virtual void OnTick(float deltaTime) = 0;

private:
    std::shared_ptr<Ovreline::Ticking::TickFunc> observer;
};

} // namespace Source::Tasks
