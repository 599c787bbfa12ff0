#pragma once

#include "Engine/Render/SpriteRenderer.h"
#include "Source/Environment/Sky/SkyElement.h"

#include <memory>

namespace Source::Environment::Sky {

/// Moves the sky's gradient with the aircraft's altitude: "_Horizon_Offset" runs from 0 on the ground to 1 at the
/// stratosphere height.
class SkyGradientController : public SkyElement {
public:
    static constexpr const char* HorizonOffsetProperty = "_Horizon_Offset";

    float stratosphereHeight = 500;
    ::Engine::Ref<::Engine::SpriteRenderer> skyboxSprite;

    void LateBeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    /// clamp(altitude / stratosphere height, 0, 1); 0 for a height of 0.
    static float HorizonOffset(float altitude, float stratosphereHeight);

private:
    std::shared_ptr<::Engine::Material> skyMaterial;
};

} // namespace Source::Environment::Sky
