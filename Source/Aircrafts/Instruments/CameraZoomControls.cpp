/*
 * Changes the follow camera's zoom from two buttons and runs the inset ground view. A press plays
 * its sound at once, while the size changes a frame later in a routine that clamps it and then
 * raises the zoomed event. The camera is looked up once, at preparation, and kept for later
 * presses. The ground view is a separate instrument: the flight's enhancements show or hide it,
 * and each late frame fits its camera to the panel's frame.
 */
#include "Source/Aircrafts/Instruments/CameraZoomControls.h"

#include "Engine/Loop/Routine.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/VirtualCamera.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/RectTransform.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/PlayerInfo.h"
#include "Ovreline/Gameplay/Input/PlayerController.h"
#include "Ovreline/Gameplay/View/CameraComponent.h"
#include "Ovreline/Gameplay/View/CameraManager.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Events/CameraEvents.h"
#include "Source/Aircrafts/FlightEnhancements.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Ui/ClickWiring.h"

#include <algorithm>
#include <cmath>

namespace Source::Aircrafts::Instruments {

namespace {

// The follow camera of the main player's view target; the aircraft's own while it is not the view target yet, as
// when its cockpit is prepared on spawning, before the controller takes it.
::Engine::Ref<::Engine::VirtualCamera> FollowCamera(const VehicleController* aircraft) {
    using Ovreline::Gameplay::View::CameraComponent;
    ::Engine::Ref<CameraComponent> component;
    // Each step of this chain may come up empty, and then the aircraft's own camera component is
    // tried below.
    auto instance = Ovreline::Core::GameInstance::GetInstance();
    if (instance && instance->TotalLocalPlayers() > 0) {
        auto controller = instance->GetInitialLocalPlayer()->GetPlayerController();
        auto manager = controller ? controller->GetCameraManager() : nullptr;
        component = manager ? manager->CameraComponent() : nullptr;
    }
    if (!component && aircraft != nullptr) {
        component = aircraft->GetGameComponent<CameraComponent>();
    }
    return component ? component->CameraHandle() : ::Engine::Ref<::Engine::VirtualCamera>();
}

::Engine::Routine WaitAndZoom(::Engine::Ref<::Engine::VirtualCamera> camera, float change, float low, float high) {
    co_await ::Engine::WaitForNextFrame{};
    if (camera) {
        // A smaller orthographic size is a closer view. With limits 5 and 20, a size of 19 changed
        // by 2 stops at 20.
        camera->SetOrthographicSize(std::clamp(camera->GetOrthographicSize() + change, low, high));
    }
    // Raised even when the size was already at its limit or the camera is gone, so listeners
    // should read the current zoom and not assume that it moved.
    Events::ZoomedEvent().Call();
}

} // namespace

bool CameraZoomControls::MaxZoomedIn() const {
    // Also true below the minimum, which can happen when the size was set by something other than
    // these buttons. Without a camera the answer is false.
    return cameraHandle && cameraHandle->GetOrthographicSize() <= static_cast<float>(minZoom);
}

void CameraZoomControls::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    // Removes the listeners of an earlier preparation, so a press does not zoom two steps.
    Ui::UnlistenClicks(zoomIn, zoomInListener);
    Ui::UnlistenClicks(zoomOut, zoomOutListener);
    const ::Engine::Ref<CameraZoomControls> self(*this);
    zoomInListener = Ui::ListenToClicks(zoomIn, [self] {
        if (self) {
            self->OnZoomIn();
        }
    });
    zoomOutListener = Ui::ListenToClicks(zoomOut, [self] {
        if (self) {
            self->OnZoomOut();
        }
    });
    cameraHandle = FollowCamera(bodyControlModule.GetVehicleController().Get());
    // Zero means not taken yet. A later preparation keeps the first value instead of recording
    // whatever zoom the player has chosen since.
    if (defaultZoom == 0 && cameraHandle) {
        defaultZoom = static_cast<int>(std::nearbyint(cameraHandle->GetOrthographicSize()));
    }
}

void CameraZoomControls::TransferData(InstrumentCluster& from) {
    auto other = from.GetInstrument<CameraZoomControls>();
    if (!other) {
        return;
    }
    // The old cockpit may have allowed a wider view than this one, so the size is cut to this
    // cockpit's maximum. A size below the minimum stays until the next press clamps it.
    if (other->cameraHandle && other->cameraHandle->GetOrthographicSize() > static_cast<float>(maxZoom)) {
        other->cameraHandle->SetOrthographicSize(static_cast<float>(maxZoom));
    }
    defaultZoom = other->defaultZoom;
}

void CameraZoomControls::DestroyInstrument() {
    Ui::UnlistenClicks(zoomIn, zoomInListener);
    Ui::UnlistenClicks(zoomOut, zoomOutListener);
}

void CameraZoomControls::OnZoomIn() {
    Ui::PlayClickSound();
    ZoomAfterAFrame(-ZoomStep);
}

void CameraZoomControls::OnZoomOut() {
    Ui::PlayClickSound();
    ZoomAfterAFrame(ZoomStep);
}

void CameraZoomControls::ZoomAfterAFrame(float change) {
    // The camera and limits are handed over by value, so the routine needs nothing from this
    // control once started.
    Ovreline::Tools::RoutineJobs::StartJob(
        WaitAndZoom(cameraHandle, change, static_cast<float>(minZoom), static_cast<float>(maxZoom)));
}

void GroundView::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    // Hidden until UpdateSettings has looked at the flight's enhancements.
    Show(false);
}

void GroundView::UpdateSettings() {
    const VehicleController* aircraft = Bcm() ? Bcm()->GetVehicleController().Get() : nullptr;
    Show(aircraft != nullptr && aircraft->Enhancements().WithGroundView());
}

void GroundView::Show(bool shown) {
    GetSceneObject().SetActive(shown);
    // Its camera draws only while the panel shows: a hidden inset costs nothing.
    if (groundCamera) {
        groundCamera->GetSceneObject().SetActive(shown);
    }
}

void GroundView::OnLateFrame() {
    const ::Engine::Vec2 screen = ::Engine::Screen::Size();
    // A screen without area would mean dividing by zero below.
    if (!groundCamera || !frame || !(screen.x > 0 && screen.y > 0)) {
        return;
    }
    // Read every late frame, so the picture follows the frame when the layout or the screen size
    // changes.
    const ::Engine::Rect at = frame->GetWorldRect();
    // The viewport is in shares of the screen: on 1920 by 1080, a frame from (480, 270) to (960,
    // 540) becomes (0.25, 0.25) to (0.5, 0.5).
    groundCamera->SetViewportRect(
        {{at.min.x / screen.x, at.min.y / screen.y}, {at.max.x / screen.x, at.max.y / screen.y}});
}

} // namespace Source::Aircrafts::Instruments
