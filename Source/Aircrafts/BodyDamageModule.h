#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Aircrafts/IIntegrityAwareComponent.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"

#include <memory>
#include <vector>

namespace Engine {
class Component;
}

namespace Source::Aircrafts {

class BodyControlModule;

/// How one part of the aircraft may break: its share of the random failure and how long it bears its stress.
struct FailConfiguration {
    ComponentType component = ComponentType::Engine;
    float randomFailChance = 0;   ///< 0..1, once the random failure picks this part
    float maxTimeUnderStress = 0; ///< seconds of continuous stress before the part is destroyed
    /// The part found at begin-play; empty when the aircraft has none.
    ::Engine::Ref<::Engine::Component> boundComponent;
    bool isUnderStress = false;
    ::Engine::RoutineHandle stressTimerRoutine;

    bool HasBoundComponent() const;
    ComponentType Type() const { return component; }
    void BindComponent(const ::Engine::Ref<::Engine::Component>& comp);
    /// The bound part while it lives, else null.
    IIntegrityAwareComponent* Part() const;

private:
    // Cast once at binding: the stress check asks for the part every tick.
    IIntegrityAwareComponent* boundPart = nullptr;
};

/// The rules that break the aircraft's parts: once per take-off a random failure after a delay, the destruction
/// of a part that stays stressed too long, and a crash that destroys everything and shows the damage on the
/// aircraft's drawings. Failures publish ComponentFailedEvent, destructions ComponentDestroyedEvent.
class BodyDamageModule : public Ovreline::Core::Components::ActorComponent {
public:
    static constexpr const char* DamageAmountProperty = "_DamageAmount";

    // Set by the aircraft templates in Content/Templates/AircraftTemplates.cpp from the tuning.
    ::Engine::Ref<BodyControlModule> bcm;
    std::vector<::Engine::Ref<::Engine::SpriteRenderer>> aircraftSprites;
    float randomFailureChance = 0; ///< 0..1, before the aircraft level's malus
    float minTimeUntilFailAttempt = 20;
    float maxTimeUntilFailAttempt = 90;
    std::vector<FailConfiguration> failConfigurations;

    BodyDamageModule();

    /// The first part of that type, or null.
    IIntegrityAwareComponent* GetComponent(ComponentType t) const;
    bool AnyComponentFailed() const;
    bool IsOperational(ComponentType t) const;
    bool HasFailed(ComponentType t) const;
    bool IsDestroyed(ComponentType t) const;
    bool IsUnderStress(ComponentType t) const;
    bool UnderStressOrFailed(ComponentType t) const;
    /// `randomFailureChance` less the aircraft level's mechanical malus (percent).
    float OverallFailureChance() const;
    bool RandomFailuresDisabled() const { return noRandomFailure; }
    bool ComponentsIndestructible() const { return indestructibleComponents; }
    /// The shared material of the aircraft's drawings; null for an aircraft without any.
    const std::shared_ptr<::Engine::Material>& AircraftMaterial() const { return aircraftMaterial; }

    // For test controls: each fails its part when there is one and announces the failure in any case.
    void ForceEngineFail();
    void ForceFuelLeak();
    void ForceFlapsFail();
    void ForceLandingGearFail();

    /// Destroys every part not yet destroyed (indestructible or not) and shows the aircraft wrecked.
    void Crash();
    void RepairEverything();
    void DisableRandomFailures() { noRandomFailure = true; }
    void MakeComponentsIndestructible() { indestructibleComponents = true; }

    void BeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

protected:
    void OnDestroyed() override;

private:
    void OnAircraftTookOff(const Tracking::Events::TakeOffEvent& event);
    static ::Engine::Routine RandomFailureAttempt(::Engine::Ref<BodyDamageModule> self, double attemptTime);
    static ::Engine::Routine StressTimer(::Engine::Ref<BodyDamageModule> self, std::size_t entry);
    void TryRandomFailure();
    /// True when the entry's part failed.
    bool AttemptRandomFailure(FailConfiguration& configuration);
    void CheckStress(std::size_t entry);
    void ForceFail(ComponentType t);

    struct KnownPart {
        ::Engine::Ref<::Engine::Component> component;
        IIntegrityAwareComponent* part = nullptr; ///< the component's cast, good while it lives
    };
    /// The bound parts, cast once at begin-play: the cockpit's lights ask for them every tick.
    std::vector<KnownPart> components;
    bool noRandomFailure = false;
    bool indestructibleComponents = false;
    bool subscribed = false;
    std::shared_ptr<::Engine::Material> aircraftMaterial;
};

} // namespace Source::Aircrafts
