#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Aircrafts/Camera/LookAheadTimer.h"

#include <optional>

namespace Source::Aircrafts {
class VehicleController;
}

namespace Source::Aircrafts::Camera {

/// The point the follow camera tracks: the aircraft's position, taken once per physics step so the view moves with
/// the body, not with the frame. On its own child object of the aircraft.
class AircraftCameraAnchor : public Ovreline::Core::Components::ActorComponent {
public:
    // The look-ahead's fades (seconds) and distances (world units), set by the aircraft template.
    float horizontalAdjustmentTime = 1.5f;
    float verticalAdjustmentTime = 1.5f;
    float maxHorizontalLookAhead = 0;
    float maxVerticalLookAhead = 0;

    AircraftCameraAnchor();

    void BeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    ::Engine::Vec2 LastTarget() const { return lastTarget; }
    /// Leads the target along the body velocity's x, fading in after each turn-around. The view does not use it.
    void AdjustHorizontalLookAhead();
    /// Leads the target along the vertical speed, as the horizontal look-ahead does. The view does not use it.
    void AdjustVerticalLookAhead();

private:
    ::Engine::Ref<VehicleController> aircraft;
    ::Engine::Vec2 lastTarget;
    std::optional<LookAheadTimer> horizontalTimer;
    std::optional<LookAheadTimer> verticalTimer;
};

} // namespace Source::Aircrafts::Camera
