/*
 * Finds the main camera at begin-play, fits the object's scale to the camera's view at late
 * begin-play, then copies the camera's position plus an offset on each tick. The order matters:
 * the scaling step reads the camera that BeginPlay stored, and without one the object keeps its
 * scale and place.
 */
#include "Source/Environment/PlanetFollower.h"

#include "Engine/Render/SpriteRenderer.h"

namespace Source::Environment {

void PlanetFollower::BeginPlay() {
    ActorComponent::BeginPlay();
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Physics);
    ComponentTick().SetStartWithTickEnabled(true);
    mainCam = ::Engine::Camera::Main();
    if (mainCam) {
        followTransform = ::Engine::Ref<::Engine::SceneObject>(mainCam->GetSceneObject());
    }
}

::Engine::Vec2 PlanetFollower::CalibratedScale(::Engine::Vec2 original, float orthographicSize, float boxHalfHeight) {
    if (!(boxHalfHeight > 0)) {
        return original;
    }
    // The orthographic size is half the view's height. With size 10, half height 5 and original
    // scale 1 the factor is 25 / 10 = 2.5, so a box 10 high becomes 25 high in a view of 20.
    return original * (orthographicSize * 2.5f / (2 * boxHalfHeight));
}

void PlanetFollower::LateBeginPlay() {
    ActorComponent::LateBeginPlay();
    ::Engine::SceneObject& self = GetSceneObject();
    for (const auto& drawing : self.GetComponentsInChildren<::Engine::SpriteRenderer>(true)) {
        const ::Engine::Vec2 at = self.InverseTransformPoint(drawing->GetSceneObject().GetPosition());
        // Each drawing counts as a point, whatever its size.
        boundingBox.Encapsulate(::Engine::Bounds{{at.x, at.y, boundingBox.center.z}, {}});
    }
    originalScale = self.GetLocalScale();
    if (mainCam) {
        self.SetLocalScale(CalibratedScale(originalScale, mainCam->GetOrthographicSize(), boundingBox.extents.y));
    }
}

void PlanetFollower::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    if (followTransform) {
        GetSceneObject().SetPosition(followTransform->GetPosition() + positionOffset);
    }
}

} // namespace Source::Environment
