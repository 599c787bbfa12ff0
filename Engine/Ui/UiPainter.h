#pragma once

#include "Engine/Core/Affine2.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Rect.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Ui/TextLayout.h"
#include "Engine/Ui/UiLook.h"

#include <optional>
#include <vector>

namespace Engine {

class SceneObject;

/// A soft drop shadow under a shape.
struct ShadowStyle {
    Vec2 offset = UiLook::ShadowOffset; ///< reference units
    float blur = UiLook::ShadowBlur;    ///< how far the shadow fades out beyond the shape
    Color color = UiLook::Shadow;
};

/// What the UI system hands a graphic to draw with: its object's placement on the screen, the alpha and tint
/// of the groups and controls around it, and the clip of the masks above it. Shapes are given in the object's
/// local units and clipped exactly (outlines cut by polygon clipping; text and shadows, drawn from textures,
/// trimmed to the masks' rectangle).
class UiPainter {
public:
    explicit UiPainter(DrawList& target) : list(target) {}

    /// The state for the next graphic. `screenOffset` moves it on the screen (a pressed control sinks).
    void Begin(const SceneObject& object, Vec2 screenOffset, float alpha, Color tint, const std::optional<Rect>& mask,
               float pressDepth);
    /// `color` with the tint and alpha applied.
    Color Apply(Color color) const;
    /// How far the control around the graphic is sunk while pressed (reference units), 0 when not.
    float PressDepth() const { return pressDepth; }
    /// Local units to screen pixels.
    const Affine2& LocalToScreen() const { return toScreen; }

    /// Draws only inside `polygon` (local units) until cleared: an image's fill.
    void SetFillClip(std::vector<Vec2> polygon);
    void ClearFillClip();

    void FillRect(const Rect& rect, const Paint& paint, float cornerRadius = 0);
    void Shadow(const Rect& rect, float cornerRadius, const ShadowStyle& style);
    /// `sprite` mapped into local units by `spriteToLocal`, multiplied by `tint` (Apply is the painter's).
    void Sprite(const std::shared_ptr<const VectorSprite>& sprite, const Affine2& spriteToLocal, Color tint);
    /// A laid-out run in `color`, its box's top-left corner at `origin` + run.topLeft (local units).
    void Text(const PlacedRun& run, Vec2 origin, Color color);

private:
    enum class Relation { Outside, Inside, Across };

    DrawPlacement Placement(const Affine2& transform) const;
    /// Where a shape whose screen box is `bounds` stands to the clip: cut away, untouched, or to be cut.
    Relation Against(const Rect& bounds) const;
    static Rect Bounds(const std::vector<Vec2>& points);
    /// Draws a filled outline given in screen pixels, cut by the clip when there is one.
    void EmitFill(std::vector<Vec2> screen, const Paint& screenPaint);
    void EmitShape(const VectorShape& shape, const Affine2& toLocal, Color tint);
    void BuildClip();
    /// The clip's polygons, worked out on first use: most shapes lie wholly inside or outside it.
    const std::vector<std::vector<Vec2>>& ClipPolygons();

    DrawList& list;
    Affine2 toScreen;
    float alpha = 1;
    Color tint = Color::White();
    float pressDepth = 0;
    std::optional<Rect> mask;
    std::vector<Vec2> fillClip; // screen pixels; empty: none
    Rect fillBounds;
    std::vector<std::vector<Vec2>> clip; // mask and fill together, screen pixels
    bool hasClip = false;
    bool clipBuilt = false;
};

} // namespace Engine
