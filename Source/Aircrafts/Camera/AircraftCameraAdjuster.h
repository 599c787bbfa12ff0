#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"

namespace Engine {
class FramingFollower;
class VirtualCamera;
} // namespace Engine

namespace Source::Aircrafts {
class VehicleController;
namespace Instruments {
class CameraZoomControls;
}
} // namespace Source::Aircrafts

namespace Source::Aircrafts::Camera {

/// Shifts the follow camera's framing with the vertical speed, so a climbing or diving aircraft sees more of where
/// it goes; nothing in level flight, and nothing when the player has zoomed fully in.
class AircraftCameraAdjuster : public Ovreline::Core::Components::ActorComponent {
public:
    // Set by the aircraft template: the offsets for full descent and full climb, in world units.
    ::Engine::Ref<::Engine::VirtualCamera> virtualCamera;
    int minYOffset = -6;
    int maxYOffset = 6;
    ::Engine::Ref<VehicleController> aircraft;

    AircraftCameraAdjuster();

    void LateBeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    /// Where the framing's y offset heads for the vertical speed, the hub's limit and the camera's size.
    float TargetOffset(float verticalSpeed, float maxVerticalSpeed, float orthographicSize) const;

private:
    ::Engine::Ref<::Engine::FramingFollower> framingFollower;
    ::Engine::Ref<Instruments::CameraZoomControls> zoomControls;
    float currentTrackedObjectOffsetY = 0;
};

} // namespace Source::Aircrafts::Camera
