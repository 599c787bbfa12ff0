/*
 * Creates a named, placed and scaled object, adds a sprite renderer to it and looks up its
 * drawing; a failed lookup only logs a warning, so the caller gets a renderer either way.
 */
#include "Content/Scenes/PlaceSprite.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneObject.h"

#include <fmt/format.h>

namespace Content::Scenes {

Engine::Ref<Engine::SpriteRenderer> PlaceSprite(const Engine::VectorSpriteRegistry& sprites, const std::string& name,
                                                const std::string& layer, Engine::Vec2 at, Engine::Vec2 scale,
                                                const Engine::Ref<Engine::SceneObject>& parent) {
    auto object = Engine::SceneObject::Create(name, parent);
    object->SetLocalPosition(at);
    object->SetLocalScale(scale);
    auto renderer = object->AddComponent<Engine::SpriteRenderer>();
    auto sprite = sprites.Find(name);
    if (!sprite) {
        Engine::Log::Warning(fmt::format("no drawing \"{}\" is loaded; {} draws nothing", name, name));
    }
    // The lookup result is moved from here, so it must not be used afterwards.
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingLayerName(layer);
    return renderer;
}

} // namespace Content::Scenes
