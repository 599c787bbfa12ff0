#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Render/Renderer.h"
#include "Source/Environment/Sky/SkyElement.h"

namespace Source::Environment::Sky {

/// Keeps a drawing's height in step with the camera's zoom. A sprite renderer with no sprite is left alone: it
/// never scales and never ticks.
class ScreenSizeMatchingElement : public SkyElement {
public:
    ::Engine::Ref<::Engine::Renderer> controlledRenderer;

    void BeginPlay() override;
    void Prepare(::Engine::Ref<Aircrafts::VehicleController> inAircraft) override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    ::Engine::Vec2 OriginalScale() const { return originalScale; }

private:
    void Match();

    ::Engine::Vec2 originalScale{1, 1};
    bool matching = false;
};

} // namespace Source::Environment::Sky
