#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/Routine.h"
#include "Engine/Loop/RoutineHost.h"
#include "Ovreline/Core/Components/ActorComponent.h"

#include <utility>
#include <vector>

namespace Engine {
class FeedbackPlayer;
class ParticleSystem;
class SoundSource;
} // namespace Engine

namespace Source::Aircrafts {
class BodyControlModule;
class LandingGearModule;
namespace Tracking::Events {
class TouchDownStarted;
class TakeOffStartedEvent;
class VehicleCrashedEvent;
} // namespace Tracking::Events
} // namespace Source::Aircrafts

namespace Source::Aircrafts::Effects {

/// Sparks and a scraping sound while the aircraft slides on its belly, both growing with the air speed; a fixed
/// gear counts as down and never scrapes.
class LandingGearEffectsController : public Ovreline::Core::Components::ActorComponent {
public:
    // Set by the aircraft template.
    ::Engine::Ref<BodyControlModule> bcm;
    ::Engine::Ref<LandingGearModule> landingGearModule;
    /// The scrape particles under the belly.
    std::vector<::Engine::Ref<::Engine::ParticleSystem>> particleSystems;
    /// The air speed (m/s) of the full effect; at least 1 (the template data checks it).
    int maxReference = 50;
    ::Engine::Ref<::Engine::FeedbackPlayer> withoutLandingGearEffect;
    ::Engine::Ref<::Engine::SoundSource> audioSource;

    /// A running scrape.
    bool IsScraping() const;

    void BeginPlay() override;

protected:
    void OnDestroyed() override;

private:
    void OnTouchDown(const Tracking::Events::TouchDownStarted& event);
    void OnTakeOffStarted(const Tracking::Events::TakeOffStartedEvent& event);
    void OnCrashed(const Tracking::Events::VehicleCrashedEvent& event);
    void Stop();
    void Scrape();
    static ::Engine::Routine Control(::Engine::Ref<LandingGearEffectsController> self);

    /// Each particle system with its authored maximum particle count.
    std::vector<std::pair<::Engine::Ref<::Engine::ParticleSystem>, int>> particleSystemsWithMax;
    ::Engine::RoutineHandle controllingRoutine;
    bool subscribed = false;
};

} // namespace Source::Aircrafts::Effects
