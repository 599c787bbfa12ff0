#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Render/Renderer.h"

#include <deque>

namespace Engine {

/// A ribbon left behind its moving object: a point is laid whenever the object has moved
/// `minVertexDistance` from the last one, and each lives `time` seconds of game time. Width and
/// colour run from the start values at the object to the end values at the oldest point. Its material's
/// "_ControlAlpha" (0..1, 1 unset) is its opacity; "_SmokeScrollSpeed", when set, makes it a string of puffs that
/// drift back along it at that many world units per second.
class TrailRenderer : public Renderer {
public:
    float time = 5;                 ///< seconds a point lives
    float minVertexDistance = 0.1f; ///< world units between laid points
    float startWidth = 1;           ///< world units, at the object
    float endWidth = 0;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);

    /// While false no points are laid; the ones laid fade out as usual.
    bool IsEmitting() const { return emitting; }
    void SetEmitting(bool value) { emitting = value; }
    /// Drops every laid point.
    void Clear() { points.clear(); }
    std::size_t GetPointCount() const { return points.size(); }

    void OnActivated() override;
    void OnLateFrame() override;
    Rect GetBounds() const override;
    void Draw(DrawList& list, DrawPlacement at) const override;

private:
    struct Point {
        Vec2 position;
        double born = 0; ///< game clock
    };
    std::deque<Point> points;
    bool emitting = true;
};

} // namespace Engine
