#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"

#include <memory>

namespace Source::Environment {

/// The tiled drawing of a weather layer that follows the camera (wind streaks, rain, snow): its repeats cover the
/// camera's view with one repeat to spare, so scrolling never shows an edge, and no more than that.
struct ScreenLayer {
    ::Engine::Ref<::Engine::SpriteRenderer> renderer;
    /// Set on the layer's material: its repeats are drawn as one strip, which the drawing copies only where the
    /// strokes are.
    static constexpr const char* StripProperty = "_Tiled_Strip";

    /// The renderer's own material copy, whose "_Offset" scrolls the repeats.
    std::shared_ptr<::Engine::Material> material;

    /// Takes the renderer's own material copy, drawn as one strip; false without a renderer.
    bool Prepare();
    /// Sizes the repeats to `camera`'s view and puts them around the layer's object: centred (`hanging` false) or
    /// hanging below it.
    void Cover(const ::Engine::Camera& camera, bool hanging) const;
    void SetOffset(::Engine::Vec2 offset) const;
};

} // namespace Source::Environment
