#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Template.h"
#include "Ovreline/Core/Actor.h"

namespace Ovreline::Gameplay::View {

class CameraComponent;

/// Spawned by every player controller at its begin-play: makes sure the scene has a main camera (whose camera
/// director shows the enabled virtual camera of highest priority, blending between them) and switches the view to
/// its view target's camera component.
class CameraManager : public Core::Actor {
public:
    /// Set by the camera manager's template builder: whether the controller makes every pawn it takes the view target;
    /// the main camera's template (spawned when the scene has no main camera).
    bool autoViewTargeting = true;
    Engine::Template mainCameraType;

    bool AutoViewTargeting() const { return autoViewTargeting; }
    void SetAutoViewTargeting(bool enable) { autoViewTargeting = enable; }
    Engine::Ref<Core::Actor> ViewTarget() const { return viewTargetActor; }
    /// The view target's camera component.
    Engine::Ref<View::CameraComponent> CameraComponent() const { return targetCamera; }
    Engine::Ref<Engine::Camera> MainCamera() const { return mainCamera; }

    /// Uses the scene's main camera; without one spawns `mainCameraType` (its actors registered), or creates
    /// "Main Camera" with a camera director blending ease-in-out over 0.3 s.
    void BeginPlay() override;
    /// Switches the view to the actor's first registered camera component (priority 1) and the previous one off;
    /// an actor without one (or missing) changes nothing.
    void SetViewTarget(const Engine::Ref<Core::Actor>& actor);

protected:
    /// Also destroys the main camera's object, whether it was found or made.
    void DestroyActor() override;

private:
    Engine::Ref<Core::Actor> viewTargetActor;
    Engine::Ref<View::CameraComponent> targetCamera;
    Engine::Ref<Engine::Camera> mainCamera;
};

} // namespace Ovreline::Gameplay::View
