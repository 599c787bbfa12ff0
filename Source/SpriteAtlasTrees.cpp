/*
 * Gives the object's sprite renderer the drawing called treeName, taken from the assigned atlas or
 * else from the shared registry. Without a renderer nothing happens; an unknown name logs a
 * warning and leaves the sprite unchanged.
 */
#include "Source/SpriteAtlasTrees.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/SceneObject.h"

namespace Source {

void SpriteAtlasTrees::OnStarted() {
    auto renderer = GetSceneObject().GetComponent<Engine::SpriteRenderer>();
    if (!renderer) {
        return;
    }
    const auto& atlas = spriteAtlasTrees != nullptr ? *spriteAtlasTrees : Engine::VectorSpriteRegistry::Shared();
    auto sprite = atlas.Find(treeName);
    if (!sprite) {
        Engine::Log::Warning("no tree drawing named \"" + treeName + "\" on " + GetSceneObject().GetName());
        return;
    }
    renderer->SetSprite(std::move(sprite));
}

} // namespace Source
