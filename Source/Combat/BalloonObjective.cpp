/*
 * Handles a balloon's change of drawing and its collection by touch, leaving the rest to the
 * shared objective code.
 */
#include "Source/Combat/BalloonObjective.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/VectorSpriteRegistry.h"

namespace Source::Combat {

void BalloonObjective::OverrideGraphics(const std::string& sprite) {
    if (sprite.empty() || !spriteRenderer) {
        return;
    }
    auto drawing = Engine::VectorSpriteRegistry::Shared().Find(sprite);
    if (!drawing) {
        Engine::Log::Warning("no drawing \"" + sprite + "\" for the balloon; it keeps its own");
        return;
    }
    spriteRenderer->SetSprite(std::move(drawing));
}

void BalloonObjective::OnOverlapBegin(Engine::Collider& other) {
    (void)other;
    // Whatever overlaps it collects it, at the single reward; repeated touches are ignored by
    // Collect.
    Collect(false);
}

} // namespace Source::Combat
