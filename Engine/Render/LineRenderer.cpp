/*
 * Hands a point list to the draw list as one trail whose width and colour are interpolated by
 * point index, not by distance along the line.
 */
#include "Engine/Render/LineRenderer.h"

#include "Engine/Render/SpriteRenderer.h"

#include <algorithm>

namespace Engine {

void LineRenderer::SetPoint(std::size_t index, Vec2 value) {
    if (index >= points.size()) {
        // Writing past the end fills the gap with the old last point: with two points, setting
        // index 4 makes 2 and 3 copies of point 1.
        points.resize(index + 1, points.empty() ? value : points.back());
    }
    points[index] = value;
}

Rect LineRenderer::GetBounds() const {
    Affine2 map = useWorldSpace ? Affine2::Identity() : WorldMap();
    if (points.empty()) {
        Vec2 at = map.Apply({0, 0});
        return {at, at};
    }
    Rect box{points.front(), points.front()};
    for (Vec2 p : points) {
        box = box.Encapsulated(p);
    }
    float half = std::max(startWidth, endWidth) * 0.5f;
    return MappedBounds(map, {box.min - Vec2{half, half}, box.max + Vec2{half, half}});
}

void LineRenderer::Draw(DrawList& list, DrawPlacement at) const {
    if (points.size() < 2) {
        return;
    }
    at.transform = useWorldSpace ? Affine2::Identity() : WorldMap();
    Color tint = GetSharedMaterial()->GetColor();
    TrailShape line;
    // A loop visits the first point again through the modulo: three points give four entries, with
    // t at 0, 1/3, 2/3 and 1.
    std::size_t count = points.size() + (loop ? 1 : 0);
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(count - 1);
        line.points.push_back({points[i % points.size()], startWidth + (endWidth - startWidth) * t,
                               Color::Lerp(startColor, endColor, t) * tint});
    }
    list.Add(at, std::move(line));
}

} // namespace Engine
