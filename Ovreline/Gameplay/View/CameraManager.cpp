#include "Ovreline/Gameplay/View/CameraManager.h"

#include "Engine/Scene/SceneManager.h"
#include "Ovreline/Core/World.h"

namespace Ovreline::Gameplay::View {

void CameraManager::BeginPlay() {
    Actor::BeginPlay();
    if (auto found = Engine::SceneManager::FindWithTag(MainCameraTag)) {
        mainCamera = found;
        return;
    }
    if (mainCameraType) {
        if (auto world = GetWorld()) {
            mainCamera = world->SpawnActor(mainCameraType);
            return;
        }
    }
    mainCamera = Engine::SceneObject::Create("Main Camera");
    mainCamera->SetTag(MainCameraTag);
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
        Engine::Destroy(mainCamera);
    }
}

} // namespace Ovreline::Gameplay::View
