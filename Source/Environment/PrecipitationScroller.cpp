/*
 * Keeps a tiled layer on the camera's view and scrolls its material offset, so the precipitation
 * seems to fall and drift. BeginPlay gathers camera, aircraft and weather and lets the tick start
 * only if the weather matches the layer's type. Each tick turns the camera's step into a scroll
 * speed, eases the layer towards its anchor and advances the wrapped offset. Snap skips the
 * easing, at the start and on every zoom.
 */
#include "Source/Environment/PrecipitationScroller.h"

#include "Engine/Core/MathTools.h"
#include "Engine/Core/SmoothDamp.h"
#include "Engine/Render/Screen.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Environment/FlightAircraft.h"
#include "Source/Tools/WeatherTools.h"

namespace Source::Environment {

PrecipitationScroller::PrecipitationScroller() {
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::LateTick);
}

::Engine::Vec2 PrecipitationScroller::TextureSpeed(Data::Precipitation type, ::Engine::Vec2 cameraStep,
                                                   const WeatherInfo& weather, bool airborne) {
    ::Engine::Vec2 speed{cameraStep.x * 8, 0};
    if (weather.profile && weather.profile->WindStrength() != Data::WindStrength::NoWind) {
        const float toward = weather.windDirection == Data::WindDirection::Left ? -30.0f : 30.0f;
        // The sign of the divisor gives the side: a wind speed of 15 adds 15 / 30 * 0.25 = 0.125
        // to the right and -0.125 to the left.
        speed.x += Tools::WeatherTools::GetWindSpeed(weather.profile->WindStrength()) / toward * 0.25f;
    }
    if (type == Data::Precipitation::Rain || type == Data::Precipitation::Snow) {
        speed.y = type == Data::Precipitation::Rain ? 0.3f : 0.2f;
        if (airborne) {
            speed.y += 2 * cameraStep.y;
        }
    }
    return speed;
}

void PrecipitationScroller::BeginPlay() {
    ActorComponent::BeginPlay();
    mainCam = ::Engine::Camera::Main();
    aircraft = FlightAircraftIn(GetWorld().TryGet());
    if (aircraft && aircraft->Flight() != nullptr) {
        weather = aircraft->Flight()->Weather();
    }
    // Must precede the first SetOffset, which does nothing until the layer has its material.
    layer.Prepare();
    if (mainCam) {
        // Gives the first tick a position to measure from; otherwise its camera step would be the
        // whole distance from the origin.
        oldCameraPos = mainCam->GetSceneObject().GetPosition();
    }
    Snap();
    const bool drawsThisWeather = weather.profile && weather.profile->Precipitation() == precipitationType;
    ComponentTick().SetStartWithTickEnabled(drawsThisWeather);
    Aircrafts::Events::ZoomedEvent::Register(*this, &PrecipitationScroller::HandleZoomed);
    subscribed = true;
}

void PrecipitationScroller::OnDestroyed() {
    // The flag limits unregistering to an object whose BeginPlay has registered the handler.
    if (subscribed) {
        Aircrafts::Events::ZoomedEvent::Unregister(*this, &PrecipitationScroller::HandleZoomed);
        subscribed = false;
    }
    ActorComponent::OnDestroyed();
}

void PrecipitationScroller::HandleZoomed(const Aircrafts::Events::ZoomedEvent& event) {
    (void)event;
    // A zoom changes the view's size and edges, so the layer is refitted at once instead of
    // sliding from its old anchor.
    Snap();
}

::Engine::Vec2 PrecipitationScroller::AnchoredPosition() const {
    if (!mainCam) {
        return GetSceneObject().GetPosition();
    }
    const ::Engine::Vec2 screen = ::Engine::Screen::Size();
    const bool above = aircraft && aircraft->IsAboveCloudLevel();
    // Screen y 0 is the bottom edge. The layer is covered as hanging, so above the cloud level a
    // drawing parented to this object lies below the view.
    return mainCam->ScreenToWorldPoint({screen.x / 2, above ? 0.0f : screen.y});
}

void PrecipitationScroller::Snap() {
    GetSceneObject().SetPosition(AnchoredPosition());
    // Drops the speed left from earlier easing, which would otherwise carry the layer past its new
    // place.
    sdVelocity = {};
    if (mainCam) {
        layer.Cover(*mainCam, true);
    }
}

void PrecipitationScroller::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    if (!mainCam) {
        return;
    }
    const ::Engine::Vec2 camera = mainCam->GetSceneObject().GetPosition();
    const ::Engine::Vec2 cameraStep = camera - oldCameraPos;
    oldCameraPos = camera;
    const bool airborne = aircraft && !aircraft->IsGrounded();
    moveTextureSpeed = TextureSpeed(precipitationType, cameraStep, weather, airborne);

    const ::Engine::Vec2 at = GetSceneObject().GetPosition();
    const ::Engine::Vec2 damped = ::Engine::SmoothDamp(at, AnchoredPosition(), sdVelocity, 0.15f, deltaTime);
    // Only the height is eased, which softens the change between top and bottom anchors; x takes
    // the camera's value directly so the layer does not lag sideways.
    GetSceneObject().SetPosition({camera.x, damped.y});
    layer.Cover(*mainCam, true);

    // The drawing repeats, so only the fraction of the offset matters: 0.9 plus 0.15 wraps to
    // 0.05. Wrapping also keeps the number small enough to stay precise on long flights.
    move = {::Engine::MathTools::Modulo1(move.x + moveTextureSpeed.x * deltaTime),
            ::Engine::MathTools::Modulo1(move.y + moveTextureSpeed.y * deltaTime)};
    layer.SetOffset(move);
}

} // namespace Source::Environment
