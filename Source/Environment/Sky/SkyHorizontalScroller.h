#pragma once

#include "Engine/Render/SpriteRenderer.h"
#include "Source/Environment/Sky/SkyElement.h"

#include <memory>

namespace Source::Environment::Sky {

/// Scrolls a tiled sky band by its "_Offset": a repeating band with the air speed (at most `maxScrollSpeed`
/// repeats a second, backwards while the aircraft is turned), a far one with the flight's progress, up to 1.
class SkyHorizontalScroller : public SkyElement {
public:
    ::Engine::Ref<::Engine::SpriteRenderer> spriteRenderer;
    bool scrollRepeating = false;
    float maxScrollSpeed = 1000;
    float topAirSpeed = 25;
    int worldSize = 10000;

    /// The band's own material copy, made when it is prepared.
    const std::shared_ptr<::Engine::Material>& MaterialInstance() const { return materialInstance; }
    void SetMaterialInstance(std::shared_ptr<::Engine::Material> value) { materialInstance = std::move(value); }

    void Prepare(::Engine::Ref<Aircrafts::VehicleController> inAircraft) override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

private:
    std::shared_ptr<::Engine::Material> materialInstance;
};

} // namespace Source::Environment::Sky
