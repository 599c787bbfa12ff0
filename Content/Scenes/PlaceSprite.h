#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/VectorSpriteRegistry.h"

#include <string>

namespace Content::Scenes {

/// A scene object named after the drawing (under `parent` when one is given), at `at` with `scale`, drawing it
/// on a sorting layer. A drawing missing from `sprites` is logged as a warning; the object is made and draws
/// nothing.
Engine::Ref<Engine::SpriteRenderer> PlaceSprite(const Engine::VectorSpriteRegistry& sprites, const std::string& name,
                                                const std::string& layer, Engine::Vec2 at, Engine::Vec2 scale = {1, 1},
                                                const Engine::Ref<Engine::SceneObject>& parent = nullptr);

} // namespace Content::Scenes
