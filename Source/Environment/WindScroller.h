#pragma once

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Camera.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Aircrafts/Events/CameraEvents.h"
#include "Source/Environment/ScreenLayer.h"

namespace Source::Aircrafts {
class VehicleController;
}

namespace Source::Environment {

/// The wind streaks over the screen: they follow the camera (easing up and down behind it), scroll with the air
/// speed and the climb, and show more the faster the aircraft flies. Ticks late, after the camera has moved.
class WindScroller : public Ovreline::Core::Components::ActorComponent {
public:
    static constexpr const char* MainAlphaProperty = "_MainAlpha";

    float windChangeInertia = 0.1f;
    float windSpeedMultiplier = 1;
    /// From the air-speed fraction to a scroll speed.
    ::Engine::AnimationCurve windSpeedCurve = ::Engine::AnimationCurve::Linear(0, 0, 1, 1);
    ScreenLayer layer;

    WindScroller();

    void BeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    /// 0.5 × clamp(max(air speed, vertical speed) ÷ maximum air speed, 0, 1).
    static float StreakAlpha(float airSpeed, float verticalSpeed, float maximumAirSpeed);

    float MoveTextureSpeedX() const { return moveTextureSpeedX; }
    float MoveTextureSpeedY() const { return moveTextureSpeedY; }
    float MoveX() const { return moveX; }
    float MoveY() const { return moveY; }
    float MainAlpha() const { return mainAlpha; }

protected:
    void OnDestroyed() override;

private:
    void HandleZoomed(const Aircrafts::Events::ZoomedEvent& event);
    void SnapToCamera();

    ::Engine::Ref<Aircrafts::VehicleController> aircraft;
    ::Engine::Ref<::Engine::Camera> mainCam;
    float moveTextureSpeedX = 0;
    float moveTextureSpeedY = 0;
    float moveX = 0;
    float moveY = 0;
    float velocity = 0;
    float mainAlpha = 0;
    bool subscribed = false;
};

} // namespace Source::Environment
