/*
 * Breaks the aircraft's parts in three ways: by chance after a take-off, by stress that lasts too
 * long, and all at once in a crash. Begin-play gathers the parts under the scene object and binds
 * one to each fail configuration, so the configurations must be filled in before it runs. After
 * that, the tick polls the bound parts for stress, while the take-off event schedules a delayed
 * roll for a random failure. Both delays run as routines outside the tick and look at the module's
 * state again once their wait is over. Queries by type search the gathered parts, whereas crash,
 * repair and the random roll walk the configurations.
 */
#include "Source/Aircrafts/BodyDamageModule.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Events/ComponentEvents.h"
#include "Source/Aircrafts/VehicleController.h"

namespace Source::Aircrafts {

using Events::ComponentDestroyedEvent;
using Events::ComponentFailedEvent;
using Ovreline::Tools::RoutineJobs;

namespace {

// Gives null both for an empty reference and for a component that does not implement the part
// interface, so callers need only one test.
IIntegrityAwareComponent* AsPart(const ::Engine::Ref<::Engine::Component>& component) {
    return component ? dynamic_cast<IIntegrityAwareComponent*>(component.Get()) : nullptr;
}

} // namespace

bool FailConfiguration::HasBoundComponent() const {
    return Part() != nullptr;
}

// The reference and the cast pointer are set together. The pointer owns nothing, so it may be used
// only while the reference still holds.
void FailConfiguration::BindComponent(const ::Engine::Ref<::Engine::Component>& comp) {
    boundComponent = comp;
    boundPart = AsPart(comp);
}

IIntegrityAwareComponent* FailConfiguration::Part() const {
    return boundComponent ? boundPart : nullptr;
}

BodyDamageModule::BodyDamageModule() {
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Tick);
    ComponentTick().SetStartWithTickEnabled(true);
}

// The reference is tested before the pointer is touched, because the raw pointer dangles once its
// component is gone. With two parts of one type, the first one gathered answers.
IIntegrityAwareComponent* BodyDamageModule::GetComponent(ComponentType t) const {
    for (const KnownPart& entry : components) {
        if (entry.component && entry.part->Type() == t) {
            return entry.part;
        }
    }
    return nullptr;
}

// Destroyed counts here as well as Failed. An aircraft with no parts reports false.
bool BodyDamageModule::AnyComponentFailed() const {
    for (const KnownPart& entry : components) {
        if (entry.component && entry.part->CurrentState() != ComponentIntegrity::Operational) {
            return true;
        }
    }
    return false;
}

// A missing part is neither operational, failed nor destroyed, so a false answer here does not
// prove that something broke.
bool BodyDamageModule::IsOperational(ComponentType t) const {
    const IIntegrityAwareComponent* part = GetComponent(t);
    return part != nullptr && part->CurrentState() == ComponentIntegrity::Operational;
}

bool BodyDamageModule::HasFailed(ComponentType t) const {
    const IIntegrityAwareComponent* part = GetComponent(t);
    return part != nullptr && part->CurrentState() == ComponentIntegrity::Failed;
}

bool BodyDamageModule::IsDestroyed(ComponentType t) const {
    const IIntegrityAwareComponent* part = GetComponent(t);
    return part != nullptr && part->CurrentState() == ComponentIntegrity::Destroyed;
}

bool BodyDamageModule::IsUnderStress(ComponentType t) const {
    const IIntegrityAwareComponent* part = GetComponent(t);
    return part != nullptr && part->IsUnderStress();
}

// A destroyed part counts only if it still reports stress.
bool BodyDamageModule::UnderStressOrFailed(ComponentType t) const {
    const IIntegrityAwareComponent* part = GetComponent(t);
    return part != nullptr && (part->IsUnderStress() || part->CurrentState() == ComponentIntegrity::Failed);
}

// The malus is a percentage taken off the base chance: 0.2 with a malus of 25 gives 0.2 * (1 -
// 0.25) = 0.15. Without a hub, controller or vehicle data the malus stays 0 and the base chance
// applies in full. The result is not clamped.
float BodyDamageModule::OverallFailureChance() const {
    float malus = 0;
    if (bcm && bcm->controller && bcm->controller->VehicleData()) {
        malus = bcm->controller->VehicleData()->MechanicalFailMalus();
    }
    return randomFailureChance * (1 - malus / 100);
}

void BodyDamageModule::ForceFail(ComponentType t) {
    if (IIntegrityAwareComponent* part = GetComponent(t)) {
        part->FailComponent();
    }
    ComponentFailedEvent(t).Call();
}

void BodyDamageModule::ForceEngineFail() {
    ForceFail(ComponentType::Engine);
}
void BodyDamageModule::ForceFuelLeak() {
    ForceFail(ComponentType::FuelSystem);
}
void BodyDamageModule::ForceFlapsFail() {
    ForceFail(ComponentType::Flaps);
}
void BodyDamageModule::ForceLandingGearFail() {
    ForceFail(ComponentType::LandingGear);
}

// Parts already destroyed are skipped, so their destruction is not announced a second time. A part
// without a configuration is left alone.
void BodyDamageModule::Crash() {
    for (const FailConfiguration& configuration : failConfigurations) {
        IIntegrityAwareComponent* part = configuration.Part();
        if (part != nullptr && part->CurrentState() != ComponentIntegrity::Destroyed) {
            part->DestroyComponent();
            ComponentDestroyedEvent(configuration.Type()).Call();
        }
    }
    if (aircraftMaterial) {
        aircraftMaterial->SetFloat(DamageAmountProperty, 1);
    }
}

// Brings back failed and destroyed parts alike, and publishes no event.
void BodyDamageModule::RepairEverything() {
    for (const FailConfiguration& configuration : failConfigurations) {
        IIntegrityAwareComponent* part = configuration.Part();
        if (part != nullptr && part->CurrentState() != ComponentIntegrity::Operational) {
            part->RepairComponent();
        }
    }
}

void BodyDamageModule::BeginPlay() {
    ActorComponent::BeginPlay();
    components.clear();
    for (const auto& component : GetSceneObject().GetComponentsInChildren<::Engine::Component>(true)) {
        if (IIntegrityAwareComponent* part = AsPart(component)) {
            components.push_back({component, part});
        }
    }
    // The list of parts must be complete before this loop. A configuration whose type is not found
    // is bound to an empty reference, which clears any earlier binding and makes the later checks
    // pass over it.
    for (FailConfiguration& configuration : failConfigurations) {
        ::Engine::Ref<::Engine::Component> found;
        for (const KnownPart& entry : components) {
            if (entry.part->Type() == configuration.Type()) {
                found = entry.component;
                break;
            }
        }
        configuration.BindComponent(found);
    }
    // An aircraft without drawings has nothing to show its damage on.
    aircraftMaterial.reset();
    if (!aircraftSprites.empty() && aircraftSprites.front()) {
        // The material is copied so that the damage amount set on it changes this aircraft alone
        // and not others drawn with the same shared material. All the sprites then share the one
        // copy, so a single SetFloat reaches them all.
        aircraftMaterial = std::make_shared<::Engine::Material>(*aircraftSprites.front()->GetSharedMaterial());
        for (const auto& sprite : aircraftSprites) {
            if (sprite) {
                sprite->SetSharedMaterial(aircraftMaterial);
            }
        }
        aircraftMaterial->SetFloat(DamageAmountProperty, 0);
    }
    Tracking::Events::TakeOffEvent::Register(*this, &BodyDamageModule::OnAircraftTookOff);
    subscribed = true;
}

void BodyDamageModule::OnDestroyed() {
    ActorComponent::OnDestroyed();
    // A module destroyed before its begin-play never registered, so it has nothing to unregister.
    if (subscribed) {
        Tracking::Events::TakeOffEvent::Unregister(*this, &BodyDamageModule::OnAircraftTookOff);
        subscribed = false;
    }
}

void BodyDamageModule::OnAircraftTookOff(const Tracking::Events::TakeOffEvent& event) {
    (void)event;
    if (bcm && bcm->controller && bcm->controller->Enhancements().WithoutRandomFailures()) {
        noRandomFailure = true;
        return;
    }
    // The moment is fixed at take-off: with the default 20 to 90 seconds, a take-off at game time
    // 100 gives an attempt between 120 and 190.
    const double attemptTime =
        ::Engine::Time::GameTime() + ::Engine::Random::Range(minTimeUntilFailAttempt, maxTimeUntilFailAttempt);
    RoutineJobs::StartJob(RandomFailureAttempt(::Engine::Ref<BodyDamageModule>(*this), attemptTime));
}

::Engine::Routine BodyDamageModule::RandomFailureAttempt(::Engine::Ref<BodyDamageModule> self, double attemptTime) {
    while (::Engine::Time::GameTime() < attemptTime) {
        co_await ::Engine::WaitForNextFrame{};
    }
    // The job can outlive the aircraft, so the reference is tested after the wait and before the
    // module is used.
    if (self) {
        self->TryRandomFailure();
    }
}

// The first roll decides whether anything breaks, then the entries roll in order until one fails,
// so at most one part breaks per attempt. Earlier entries have the advantage: with two working
// parts at 0.5 each, the first fails in 50% of these passes, the second in 25%, and nothing in the
// remaining 25%. The flag is read here too, so random failures disabled after take-off still stop
// a pending attempt.
void BodyDamageModule::TryRandomFailure() {
    if (noRandomFailure || ::Engine::Random::Value() > OverallFailureChance()) {
        return;
    }
    for (FailConfiguration& configuration : failConfigurations) {
        if (configuration.Type() == ComponentType::LandingGear && !(bcm && bcm->HasLandingGear())) {
            continue;
        }
        if (AttemptRandomFailure(configuration)) {
            return;
        }
    }
}

bool BodyDamageModule::AttemptRandomFailure(FailConfiguration& configuration) {
    IIntegrityAwareComponent* part = configuration.Part();
    if (part == nullptr || part->CurrentState() != ComponentIntegrity::Operational) {
        return false;
    }
    // Returning false passes the turn to the next configuration.
    if (::Engine::Random::Value() > configuration.randomFailChance) {
        return false;
    }
    part->FailComponent();
    ComponentFailedEvent(configuration.Type()).Call();
    return true;
}

void BodyDamageModule::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    // The flag takes effect on the next tick, which then switches off ticking for this component.
    // Nothing in this class switches it on again.
    if (indestructibleComponents) {
        SetEnableTick(false);
        return;
    }
    for (std::size_t i = 0; i < failConfigurations.size(); ++i) {
        CheckStress(i);
    }
}

// Acts only when the stress begins or ends, so a lasting stress does not restart its timer every
// tick. Relief cancels the timer and the next stress starts from zero: with a limit of 5 seconds,
// two spells of 3 seconds with a pause between them destroy nothing.
void BodyDamageModule::CheckStress(std::size_t entry) {
    FailConfiguration& configuration = failConfigurations[entry];
    const IIntegrityAwareComponent* part = configuration.Part();
    if (part == nullptr) {
        return;
    }
    const bool stressed = part->IsUnderStress();
    if (stressed && !configuration.isUnderStress) {
        configuration.isUnderStress = true;
        // The routine receives the index and not a reference, since a reference into the vector
        // would dangle if the vector reallocated during the wait.
        RoutineJobs::RestartJob(StressTimer(::Engine::Ref<BodyDamageModule>(*this), entry),
                                configuration.stressTimerRoutine);
    } else if (!stressed && configuration.isUnderStress) {
        configuration.isUnderStress = false;
        RoutineJobs::StopJob(configuration.stressTimerRoutine);
    }
}

::Engine::Routine BodyDamageModule::StressTimer(::Engine::Ref<BodyDamageModule> self, std::size_t entry) {
    co_await ::Engine::WaitForSeconds{self->failConfigurations[entry].maxTimeUnderStress};
    // The module may have gone or the list may have shrunk during the wait, so both are tested
    // before the entry is fetched again.
    if (!self || entry >= self->failConfigurations.size()) {
        co_return;
    }
    FailConfiguration& configuration = self->failConfigurations[entry];
    IIntegrityAwareComponent* part = configuration.Part();
    // A part already destroyed (a gear left down, destroyed and still stressed later) is not destroyed again.
    if (!configuration.isUnderStress || part == nullptr || part->CurrentState() == ComponentIntegrity::Destroyed) {
        co_return;
    }
    part->DestroyComponent();
    ComponentDestroyedEvent(configuration.Type()).Call();
}

} // namespace Source::Aircrafts
