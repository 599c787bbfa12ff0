#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Source/Combat/FlightObjective.h"
#include "Source/Combat/IExplodeable.h"
#include "Source/Combat/IHitable.h"

namespace Source::Combat {

/// Collected by flying into it, by a gun hit (double reward) or by a missile's blast.
class BalloonObjective : public FlightObjective, public IHitable, public IExplodeable {
public:
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;

    void Hit() override { Collect(true); }
    void Explode() override { Collect(false); }
    void OverrideGraphics(const std::string& sprite) override;
    void OnOverlapBegin(Engine::Collider& other) override;
};

} // namespace Source::Combat
