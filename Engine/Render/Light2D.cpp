/*
 * Turns a light into a glow shape that follows the object's world map, or, for a global one, into
 * a tint others multiply by.
 */
#include "Engine/Render/Light2D.h"

#include "Engine/Scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Light2D::Light2D() {
    SetLit(false);
}

Color Light2D::Tint() const {
    // NaN or infinity counts as 1, leaving the colour unscaled; a negative intensity gives black.
    float k = std::isfinite(intensity) ? std::max(intensity, 0.0f) : 1.0f;
    return {color.r * k, color.g * k, color.b * k, 1};
}

Rect Light2D::GetBounds() const {
    Vec2 at = GetSceneObject().GetPosition();
    if (kind == Kind::Global) {
        // Lights the whole world: always in view.
        return {{-1e30f, -1e30f}, {1e30f, 1e30f}};
    }
    Vec2 scale = GetSceneObject().GetLossyScale();
    float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return Rect::Around(at, {r, r});
}

void Light2D::Draw(DrawList& list, DrawPlacement at) const {
    if (kind == Kind::Global) {
        return; // the scene renderer gathers global lights into the frame's tint
    }
    at.transform = WorldMap();
    Color glow = color * GetSharedMaterial()->GetColor();
    // Here a non-finite intensity hides the glow instead, and anything above 1 adds no more alpha.
    glow.a *= std::clamp(std::isfinite(intensity) ? intensity : 0.0f, 0.0f, 1.0f);
    list.Add(at, GlowShape{{0, 0}, {radius, radius}, glow});
}

} // namespace Engine
