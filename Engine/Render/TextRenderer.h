#pragma once

#include "Engine/Render/Renderer.h"

#include <string>

namespace Engine {

/// Text in the world (a call sign painted on an aircraft): drawn at its object, turning and
/// scaling with it. `size` is the em height in world units.
class TextRenderer : public Renderer {
public:
    std::string text;
    FontFace face = FontFace::Sans;
    float size = 1;
    Color color = Color::White();
    TextPivot pivot{0.5f, 0.5f};

    /// An estimate (the device measures the real text): sixty per cent of an em per character.
    Rect GetBounds() const override;
    void Draw(DrawList& list, DrawPlacement at) const override;
};

} // namespace Engine
