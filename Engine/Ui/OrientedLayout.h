#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/Component.h"

#include <vector>

namespace Engine {

class GridLayoutGroup;
class RectTransform;

/// Lays a screen out one way in landscape and another upright: for each rectangle it holds, a placement per
/// orientation; for each grid, a fixed row or column count per orientation. A rectangle that shows a scrolled
/// grid can be cut to hold only whole cells across, centred where it was, so no card shows half. Applied when
/// it is activated and whenever the screen turns or its own rectangle changes size.
class OrientedLayout final : public Component {
public:
    struct Placement {
        Vec2 anchorMin;
        Vec2 anchorMax;
        Vec2 pivot;
        Vec2 position;
        Vec2 sizeDelta;
    };

    void Place(RectTransform& rect, const Placement& landscape, const Placement& upright);
    void Count(GridLayoutGroup& grid, int landscape, int upright);
    /// After its placement `view` is narrowed to whole columns of `grid` (its cells, spacing and padding).
    void WholeColumns(RectTransform& view, GridLayoutGroup& grid);

    /// The screen is upright when it is taller than wide, as the canvas scaler decides.
    static bool Upright();
    /// How wide a view of `width` is when cut to whole columns of cells `cell` wide, `spacing` apart, with
    /// `padding` at its two ends: at least one column.
    static float WholeColumnsWidth(float width, float cell, float spacing, float padding);

    void OnActivated() override;
    void OnFrame() override;

private:
    void Apply(bool upright);
    Vec2 AreaSize() const;

    struct Placed {
        Ref<RectTransform> rect;
        Placement landscape;
        Placement upright;
    };
    struct Counted {
        Ref<GridLayoutGroup> grid;
        int landscape;
        int upright;
    };
    struct Cut {
        Ref<RectTransform> view;
        Ref<GridLayoutGroup> grid;
    };
    std::vector<Placed> placed;
    std::vector<Counted> counted;
    std::vector<Cut> cuts;
    bool applied = false;
    bool appliedUpright = false;
    Vec2 appliedArea;
};

} // namespace Engine
