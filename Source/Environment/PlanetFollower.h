#pragma once

#include "Engine/Core/Bounds.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/Components/ActorComponent.h"

namespace Source::Environment {

/// The sun or the moon: follows the main camera at an offset every physics step, and once, at late begin-play,
/// scales itself so that the box around its drawings' positions spans 2.5 camera heights.
class PlanetFollower : public Ovreline::Core::Components::ActorComponent {
public:
    ::Engine::Vec2 positionOffset;
    /// Grown at late begin-play to hold every drawing below it (positions in its own space); zero unless authored.
    ::Engine::Bounds boundingBox;

    void BeginPlay() override;
    void LateBeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    /// The scale x and y to take for a box of `boxHalfHeight`: the original scale kept for a box with no height.
    static ::Engine::Vec2 CalibratedScale(::Engine::Vec2 originalScale, float orthographicSize, float boxHalfHeight);

private:
    ::Engine::Ref<::Engine::Camera> mainCam;
    ::Engine::Ref<::Engine::SceneObject> followTransform;
    ::Engine::Vec2 originalScale{1, 1};
};

} // namespace Source::Environment
