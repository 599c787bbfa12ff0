/*
 * Records draw calls as commands and tracks when a kept layer's picture is out of date. The
 * helpers each build one shape and hand it to Add, which appends in call order without sorting; a
 * null sprite or layer and an empty text add nothing. A CachedLayer holds its own DrawList, and
 * its revision rises with changes so that a renderer can tell its texture is stale.
 */
#include "Engine/Render/DrawList.h"

namespace Engine {

void DrawList::Add(const DrawPlacement& at, DrawShape shape) {
    commands.push_back({at, std::move(shape)});
}

void DrawList::FillRect(const DrawPlacement& at, const Rect& rect, const Paint& paint, float cornerRadius) {
    Add(at, FillShape{Path::Rectangle(rect, cornerRadius), paint});
}

void DrawList::FillPolygon(const DrawPlacement& at, std::vector<PathPoint> outline, const Paint& paint) {
    Add(at, FillShape{std::move(outline), paint});
}

void DrawList::FillCircle(const DrawPlacement& at, Vec2 center, float radius, const Paint& paint) {
    Add(at, EllipseShape{center, {radius, radius}, paint});
}

void DrawList::Line(const DrawPlacement& at, Vec2 from, Vec2 to, float width, Color color) {
    Add(at, StrokeShape{{{from}, {to}}, width, Paint::Solid(color), false});
}

void DrawList::Polyline(const DrawPlacement& at, const std::vector<Vec2>& points, float width, const Paint& paint,
                        bool closed) {
    StrokeShape stroke{{}, width, paint, closed};
    for (Vec2 p : points) {
        stroke.points.push_back({p});
    }
    Add(at, std::move(stroke));
}

void DrawList::Sprite(const DrawPlacement& at, std::shared_ptr<const VectorSprite> sprite, Color tint,
                      std::vector<std::pair<std::string, Color>> slotColors) {
    if (sprite) {
        Add(at, SpriteShape{std::move(sprite), tint, std::move(slotColors), {}, 0});
    }
}

void DrawList::Image(const DrawPlacement& at, std::string path, const Rect& rect, Color tint) {
    // The uv range of 0..1 on both axes shows the whole image.
    Add(at, ImageShape{std::move(path), rect, tint, {{0, 0}, {1, 1}}});
}

void DrawList::Text(const DrawPlacement& at, TextShape text) {
    if (!text.text.empty()) {
        Add(at, std::move(text));
    }
}

void DrawList::Layer(const DrawPlacement& at, std::shared_ptr<const CachedLayer> layer, Color tint) {
    if (layer) {
        Add(at, LayerShape{std::move(layer), tint});
    }
}

CachedLayer::CachedLayer(Rect layerBounds) : bounds(layerBounds) {
    static std::uint64_t made = 0;
    // The shared counter only rises, so a new layer never takes the id of a destroyed one, as it
    // could its address.
    id = ++made;
}

void CachedLayer::SetBounds(const Rect& value) {
    // Setting equal bounds again costs no redraw.
    if (!(value == bounds)) {
        bounds = value;
        ++revision;
    }
}

DrawList& CachedLayer::Edit() {
    // Counted on the call, even if nothing is then changed; writes through a reference kept from
    // earlier are not counted.
    ++revision;
    return content;
}

} // namespace Engine
