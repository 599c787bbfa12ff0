#include "Ovreline/Gameplay/View/CameraManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/CameraDirector.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/World.h"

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
        if (copy->GetComponentsInChildren<Engine::CameraDirector>(true).empty()) {
            Engine::Log::Warning("the camera type in CameraManager does not have a CameraDirector on it. Camera "
                                 "management may not work correctly.");
        }
        if (mainCamera) {
            return;
        }
    }
    auto object = Engine::SceneObject::Create("Main Camera");
    object->SetTag(Engine::Camera::MainCameraTag);
    mainCamera = object->AddComponent<Engine::Camera>();
    object->AddComponent<Engine::CameraDirector>()->defaultBlend = {Engine::CameraDirector::BlendStyle::EaseInOut,
                                                                    0.3f};
}

void CameraManager::SetViewTarget(const Engine::Ref<Core::Actor>& actor) {
    // The view switches to the target's camera component once cameras exist; until then the target is recorded.
    if (actor) {
        viewTargetActor = actor;
    }
}

void CameraManager::DestroyActor() {
    Actor::DestroyActor();
    if (mainCamera) {
        Engine::Destroy(mainCamera->GetSceneObject());
    }
}

} // namespace Ovreline::Gameplay::View
