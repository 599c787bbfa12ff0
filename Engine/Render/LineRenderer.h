#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Render/Renderer.h"

#include <vector>

namespace Engine {

/// A line through points, its width and colour running from the start values to the end values.
/// Points are in world units, or in the object's own units when not `useWorldSpace`.
class LineRenderer : public Renderer {
public:
    const std::vector<Vec2>& GetPoints() const { return points; }
    void SetPoints(std::vector<Vec2> value) { points = std::move(value); }
    void SetPoint(std::size_t index, Vec2 value);
    bool GetUseWorldSpace() const { return useWorldSpace; }
    void SetUseWorldSpace(bool value) { useWorldSpace = value; }
    /// A loop joins the last point back to the first.
    bool GetLoop() const { return loop; }
    void SetLoop(bool value) { loop = value; }

    float startWidth = 0.1f; ///< world units
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    Rect GetBounds() const override;
    void Draw(DrawList& list, DrawPlacement at) const override;

private:
    std::vector<Vec2> points;
    bool useWorldSpace = true;
    bool loop = false;
};

} // namespace Engine
