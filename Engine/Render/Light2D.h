#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Render/Renderer.h"

namespace Engine {

/// A 2-D light. A global light tints everything lit in the world by its colour times its intensity
/// (several multiply: dusk, night). A point light adds a soft glow of `radius` world units around
/// its object, unaffected by the global tint.
class Light2D : public Renderer {
public:
    enum class Kind { Global, Point };

    Light2D();

    Kind kind = Kind::Point;
    Color color = Color::White();
    float intensity = 1; ///< 0..1 for a point light's glow; a global light's factor
    float radius = 1;

    /// The colour a global light multiplies lit colours by.
    Color Tint() const;
    Rect GetBounds() const override;
    void Draw(DrawList& list, DrawPlacement at) const override;
};

} // namespace Engine
