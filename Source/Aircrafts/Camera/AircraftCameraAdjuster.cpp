/*
 * Eases the camera framing's vertical offset toward a value worked out from the aircraft's
 * vertical speed and the current zoom. The late begin-play step looks up the zoom controls and the
 * framing follower once, and the tick relies on both. Without zoom controls the tick switches
 * itself off; when another reference is missing it skips the step and tries again next time.
 */
#include "Source/Aircrafts/Camera/AircraftCameraAdjuster.h"

#include "Engine/Core/MathTools.h"
#include "Engine/Core/SmoothDamp.h"
#include "Engine/Render/FramingFollower.h"
#include "Engine/Render/VirtualCamera.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Instruments/CameraZoomControls.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/VehicleController.h"

#include <cmath>

namespace Source::Aircrafts::Camera {

using Ovreline::Ticking::TickGroup;

AircraftCameraAdjuster::AircraftCameraAdjuster() {
    ComponentTick().SetTickGroup(TickGroup::LateTick);
    ComponentTick().SetStartWithTickEnabled(true);
}

void AircraftCameraAdjuster::LateBeginPlay() {
    ActorComponent::LateBeginPlay();
    if (aircraft && aircraft->InstrumentCluster()) {
        zoomControls = aircraft->InstrumentCluster()->GetInstrument<Instruments::CameraZoomControls>();
    }
    if (virtualCamera) {
        framingFollower = virtualCamera->GetSceneObject().GetComponent<::Engine::FramingFollower>();
    }
}

// Three factors multiply: an offset picked between low and high by the signed speed, a fade-in
// that reaches 1 at half the maximum speed, and the zoom share. With a maximum of 10, a speed of
// 2.5 and offsets of -6 and 6, the pick is 1.5, the fade 0.5 and, at default zoom, the result
// 0.75.
float AircraftCameraAdjuster::TargetOffset(float verticalSpeed, float maxVerticalSpeed, float orthographicSize) const {
    const float m = maxVerticalSpeed;
    const float a = ::Engine::MathTools::InverseLerp(-m, m, verticalSpeed);
    const float b = ::Engine::MathTools::InverseLerp(0, m * 0.5f, std::abs(verticalSpeed));
    float c = 1;
    if (zoomControls) {
        c = ::Engine::MathTools::InverseLerp(static_cast<float>(zoomControls->minZoom),
                                             static_cast<float>(zoomControls->DefaultZoom()), orthographicSize);
    }
    const auto low = static_cast<float>(minYOffset);
    const auto high = static_cast<float>(maxYOffset);
    return b * (low + (high - low) * a) * c;
}

void AircraftCameraAdjuster::ProcessTick(float deltaTime, TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    if (!zoomControls) {
        SetEnableTick(false);
        return;
    }
    if (!aircraft || !aircraft->Bcm() || !framingFollower || !virtualCamera) {
        return;
    }
    const BodyControlModule& bcm = *aircraft->Bcm();
    const float target =
        TargetOffset(bcm.VerticalSpeed(), bcm.MaxVerticalSpeed(), virtualCamera->GetOrthographicSize());
    // The member passed third is the smoothing's own running rate, which has to survive from tick
    // to tick.
    framingFollower->trackedObjectOffset.y = ::Engine::SmoothDamp(framingFollower->trackedObjectOffset.y, target,
                                                                  currentTrackedObjectOffsetY, 0.1f, deltaTime);
}

} // namespace Source::Aircrafts::Camera
