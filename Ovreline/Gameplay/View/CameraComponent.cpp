/*
 * Finds or creates the object's virtual camera on first use and switches it through its enabled
 * flag and priority. Begin-play and both switches go through Camera(), which keeps what it found,
 * so none of them depends on another having run first.
 */
#include "Ovreline/Gameplay/View/CameraComponent.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneObject.h"

namespace Ovreline::Gameplay::View {

void CameraComponent::BeginPlay() {
    ActorComponent::BeginPlay();
    Camera();
    DisableCamera();
}

Engine::VirtualCamera& CameraComponent::Camera() {
    // Also switched by the manager before this component began.
    if (!cameraHandle) {
        Engine::SceneObject& object = GetSceneObject();
        // A Ref tests false once its object is destroyed, so a lost camera is looked up again
        // here.
        cameraHandle = object.GetComponent<Engine::VirtualCamera>();
        if (!cameraHandle) {
            Engine::Log::Warning("No Virtual Camera found on CameraComponents " + object.GetName() +
                                 ". Creating default one!");
            cameraHandle = object.AddComponent<Engine::VirtualCamera>();
        }
    }
    return *cameraHandle;
}

void CameraComponent::DisableCamera() {
    Engine::VirtualCamera& camera = Camera();
    camera.SetEnabled(false);
    camera.SetPriority(-1);
}

void CameraComponent::EnableCamera(int priorityMargin) {
    Engine::VirtualCamera& camera = Camera();
    camera.SetEnabled(true);
    camera.SetPriority(priorityMargin + 1);
}

} // namespace Ovreline::Gameplay::View
