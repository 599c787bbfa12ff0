/*
 * Secures a main camera at begin-play and later moves the view between camera components. The main
 * camera comes from the scene, else from the spawned template, else it is built here.
 * SetViewTarget does no blending itself: it changes which virtual camera is enabled and leaves the
 * transition to the director.
 */
#include "Ovreline/Gameplay/View/CameraManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/CameraDirector.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Gameplay/View/CameraComponent.h"

namespace Ovreline::Gameplay::View {

void CameraManager::BeginPlay() {
    Actor::BeginPlay();
    if ((mainCamera = Engine::Camera::Main())) {
        return;
    }
    auto world = GetWorld();
    if (mainCameraType && world) {
        auto copy = world->SpawnActor(mainCameraType);
        mainCamera = copy->GetComponentInChildren<Engine::Camera>(true);
        // A missing director only causes a warning; the spawned camera is still used.
        if (copy->GetComponentsInChildren<Engine::CameraDirector>(true).empty()) {
            Engine::Log::Warning("the camera type in CameraManager does not have a CameraDirector on it. Camera "
                                 "management may not work correctly.");
        }
        if (mainCamera) {
            return;
        }
    }
    // Also reached when the template was spawned but holds no camera.
    auto object = Engine::SceneObject::Create("Main Camera");
    object->SetTag(Engine::Camera::MainCameraTag);
    mainCamera = object->AddComponent<Engine::Camera>();
    object->AddComponent<Engine::CameraDirector>()->defaultBlend = {Engine::CameraDirector::BlendStyle::EaseInOut,
                                                                    0.3f};
}

void CameraManager::SetViewTarget(const Engine::Ref<Core::Actor>& actor) {
    auto camera = actor ? actor->GetGameComponent<View::CameraComponent>() : nullptr;
    if (!camera) {
        return;
    }
    // The old camera goes off before the new one goes on. When the same actor is set again both
    // are one component, and the reverse order would leave it disabled.
    if (targetCamera) {
        targetCamera->DisableCamera();
    }
    camera->EnableCamera(0);
    viewTargetActor = actor;
    targetCamera = camera;
}

void CameraManager::DestroyActor() {
    Actor::DestroyActor();
    if (mainCamera) {
        Engine::Destroy(mainCamera->GetSceneObject());
    }
}

} // namespace Ovreline::Gameplay::View
