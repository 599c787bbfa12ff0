#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/Routine.h"
#include "Ovreline/Core/Components/ActorComponent.h"

namespace Engine {
class FeedbackPlayer;
}
namespace Source::Aircrafts {
class VehicleController;
namespace Tracking::Events {
class WaterLandEvent;
}
} // namespace Source::Aircrafts

namespace Source::Aircrafts::Effects {

/// The aircraft entering water: a splash, a crash's feedback when the landing failed, and the water's drag taking
/// hold of the body smoothly.
class WaterCrashEffectsModule : public Ovreline::Core::Components::ActorComponent {
public:
    // Set by the aircraft template; each feedback may be none.
    ::Engine::Ref<::Engine::FeedbackPlayer> waterImpact;
    ::Engine::Ref<::Engine::FeedbackPlayer> onCrash;
    /// Seconds the drag takes to reach the pawn's water drag.
    float waterDragIncreaseTime = 1.25f;

    void BeginPlay() override;

protected:
    void OnDestroyed() override;

private:
    void OnWaterLanded(const Tracking::Events::WaterLandEvent& event);
    static ::Engine::Routine IncreaseDrag(::Engine::Ref<VehicleController> aircraft, float smoothTime);

    bool subscribed = false;
};

} // namespace Source::Aircrafts::Effects
