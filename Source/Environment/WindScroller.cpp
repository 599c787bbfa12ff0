/*
 * Keeps a layer of streaks over the camera and scrolls its texture with the aircraft's motion.
 * Begin-play looks up the aircraft and the main camera, prepares the layer and places it on the
 * camera; a zoom event places it there again. Each tick then reads the speeds, moves the layer,
 * advances the scroll offset and sets the opacity.
 */
#include "Source/Environment/WindScroller.h"

#include "Engine/Core/MathTools.h"
#include "Engine/Core/SmoothDamp.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Environment/FlightAircraft.h"

#include <algorithm>

namespace Source::Environment {

WindScroller::WindScroller() {
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::LateTick);
    ComponentTick().SetStartWithTickEnabled(true);
}

float WindScroller::StreakAlpha(float airSpeed, float verticalSpeed, float maximumAirSpeed) {
    // The negated test also turns away a NaN maximum. Air speed 50, vertical speed 20 and maximum
    // 200 give 0.5 × 0.25 = 0.125; a descent's negative speed adds nothing.
    if (!(maximumAirSpeed > 0)) {
        return 0;
    }
    return 0.5f * std::clamp(std::max(airSpeed, verticalSpeed) / maximumAirSpeed, 0.0f, 1.0f);
}

void WindScroller::BeginPlay() {
    ActorComponent::BeginPlay();
    aircraft = FlightAircraftIn(GetWorld().TryGet());
    mainCam = ::Engine::Camera::Main();
    layer.Prepare();
    SnapToCamera();
    Aircrafts::Events::ZoomedEvent::Register(*this, &WindScroller::HandleZoomed);
    subscribed = true;
}

void WindScroller::OnDestroyed() {
    // Begin-play sets the flag, so a component destroyed before it has nothing to unregister.
    if (subscribed) {
        Aircrafts::Events::ZoomedEvent::Unregister(*this, &WindScroller::HandleZoomed);
        subscribed = false;
    }
    ActorComponent::OnDestroyed();
}

void WindScroller::HandleZoomed(const Aircrafts::Events::ZoomedEvent& event) {
    (void)event;
    SnapToCamera();
}

void WindScroller::SnapToCamera() {
    if (!mainCam) {
        return;
    }
    GetSceneObject().SetPosition(mainCam->GetSceneObject().GetPosition());
    // Drops the speed left from easing, so the next tick starts from rest.
    velocity = 0;
    layer.Cover(*mainCam, false);
}

void WindScroller::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    if (!aircraft || !mainCam) {
        return;
    }
    const auto& bcm = *aircraft->Bcm();
    const float maximum = bcm.MaximumAirSpeed();
    const float share = maximum > 0 ? bcm.AirSpeed() / maximum : 0.0f;
    moveTextureSpeedX = windSpeedCurve.Evaluate(share) * windSpeedMultiplier;
    if (aircraft->IsFlipped()) {
        moveTextureSpeedX = -moveTextureSpeedX;
    }
    moveTextureSpeedY = bcm.VerticalSpeed() / 90;

    const ::Engine::Vec2 camera = mainCam->GetSceneObject().GetPosition();
    const ::Engine::Vec2 at = GetSceneObject().GetPosition();
    // x is copied outright while y is eased; `velocity` carries the easing between ticks.
    GetSceneObject().SetPosition({camera.x, ::Engine::SmoothDamp(at.y, camera.y, velocity, 0.5f, deltaTime)});
    layer.Cover(*mainCam, false);

    // Adding to a kept offset lets the speed change without a jump: speed 0.5, inertia 0.1 and
    // 0.02 s add 0.001.
    moveX = ::Engine::MathTools::Modulo1(moveX + moveTextureSpeedX * deltaTime * windChangeInertia);
    moveY = ::Engine::MathTools::Modulo1(moveY + moveTextureSpeedY * deltaTime * windChangeInertia);
    layer.SetOffset({moveX, moveY});
    mainAlpha = StreakAlpha(bcm.AirSpeed(), bcm.VerticalSpeed(), maximum);
    static const int alphaId = ::Engine::Material::PropertyToId(MainAlphaProperty);
    if (layer.material) {
        layer.material->SetFloat(alphaId, mainAlpha);
    }
}

} // namespace Source::Environment
