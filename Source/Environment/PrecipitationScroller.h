#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Render/Camera.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Aircrafts/Events/CameraEvents.h"
#include "Source/Data/WeatherProfile.h"
#include "Source/Environment/ScreenLayer.h"
#include "Source/Environment/WeatherInfo.h"

namespace Source::Aircrafts {
class VehicleController;
}

namespace Source::Environment {

/// A rain or snow layer: it hangs from the top of the screen (below the cloud level) or stands at its bottom
/// (above it), falls at its own speed plus the camera's climb, and drifts with the camera and the wind. It ticks
/// only in the weather it draws, late, after the camera has moved.
class PrecipitationScroller : public Ovreline::Core::Components::ActorComponent {
public:
    Data::Precipitation precipitationType = Data::Precipitation::Rain;
    ScreenLayer layer;

    PrecipitationScroller();

    void BeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    /// The world point the layer hangs from: the middle of the screen's top edge, or of its bottom edge while the
    /// aircraft is above the cloud level.
    ::Engine::Vec2 AnchoredPosition() const;
    /// Repeats a second: the camera's drift × 8 plus the wind's (a quarter repeat at the strongest), and the fall:
    /// 0.3 for rain, 0.2 for snow, plus twice the camera's climb while airborne.
    static ::Engine::Vec2 TextureSpeed(Data::Precipitation type, ::Engine::Vec2 cameraStep, const WeatherInfo& weather,
                                       bool airborne);

    ::Engine::Vec2 MoveTextureSpeed() const { return moveTextureSpeed; }
    ::Engine::Vec2 Move() const { return move; }

protected:
    void OnDestroyed() override;

private:
    void HandleZoomed(const Aircrafts::Events::ZoomedEvent& event);
    void Snap();

    ::Engine::Ref<::Engine::Camera> mainCam;
    ::Engine::Ref<Aircrafts::VehicleController> aircraft;
    WeatherInfo weather;
    ::Engine::Vec2 oldCameraPos;
    ::Engine::Vec2 moveTextureSpeed;
    ::Engine::Vec2 move;
    ::Engine::Vec2 sdVelocity;
    bool subscribed = false;
};

} // namespace Source::Environment
