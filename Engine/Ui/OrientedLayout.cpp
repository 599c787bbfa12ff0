/*
 * Switches a screen between its landscape and upright arrangements. Place, Count and WholeColumns
 * only record entries and mark the arrangement as not applied; Apply carries them out on
 * activation, or from OnFrame when something was added, the orientation flipped or the object's
 * own rectangle changed size. Entries whose objects are gone are skipped.
 */
#include "Engine/Ui/OrientedLayout.h"

#include "Engine/Render/Screen.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/GridLayoutGroup.h"
#include "Engine/Ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void OrientedLayout::Place(RectTransform& rect, const Placement& landscape, const Placement& upright) {
    placed.push_back({Ref<RectTransform>(rect), landscape, upright});
    applied = false;
}

void OrientedLayout::Count(GridLayoutGroup& grid, int landscape, int upright) {
    counted.push_back({Ref<GridLayoutGroup>(grid), landscape, upright});
    applied = false;
}

void OrientedLayout::WholeColumns(RectTransform& view, GridLayoutGroup& grid) {
    cuts.push_back({Ref<RectTransform>(view), Ref<GridLayoutGroup>(grid)});
    applied = false;
}

bool OrientedLayout::Upright() {
    Vec2 size = Screen::Size();
    return size.y > size.x;
}

float OrientedLayout::WholeColumnsWidth(float width, float cell, float spacing, float padding) {
    float pitch = cell + spacing;
    // Written as a negation so that a NaN pitch is turned away along with zero and negative ones.
    if (!(pitch > 0)) {
        return width;
    }
    // N columns have only N - 1 gaps, so one spacing is added before dividing. Width 350, cell
    // 100, spacing 10 and padding 20 give 340 / 110, so 3 columns and a width of 340. The small
    // term keeps rounding from losing a column that fits exactly.
    float columns = std::max(1.0f, std::floor((width - padding + spacing) / pitch + 1e-4f));
    return columns * pitch - spacing + padding;
}

void OrientedLayout::OnActivated() {
    Apply(Upright());
}

void OrientedLayout::OnFrame() {
    bool upright = Upright();
    if (!applied || upright != appliedUpright || AreaSize() != appliedArea) {
        Apply(upright);
    }
}

Vec2 OrientedLayout::AreaSize() const {
    auto rect = RectTransform::Of(GetSceneObject());
    return rect ? rect->GetSize() : Vec2{};
}

void OrientedLayout::Apply(bool upright) {
    for (const Placed& entry : placed) {
        if (entry.rect) {
            const Placement& p = upright ? entry.upright : entry.landscape;
            entry.rect->SetPivot(p.pivot);
            entry.rect->SetPlacement(p.anchorMin, p.anchorMax, p.position, p.sizeDelta);
        }
    }
    for (const Counted& entry : counted) {
        if (entry.grid) {
            entry.grid->SetConstraintCount(upright ? entry.upright : entry.landscape);
        }
    }
    // Cuts come last because they measure the width the placements above have just set, and read
    // the grid's padding and cells as they are now.
    for (const Cut& entry : cuts) {
        if (!entry.view || !entry.grid) {
            continue;
        }
        const auto& padding = entry.grid->GetPadding();
        float width = entry.view->GetSize().x;
        float whole = WholeColumnsWidth(width, entry.grid->GetCellSize().x, entry.grid->GetSpacing().x,
                                        padding.left + padding.right);
        float cut = width - whole;
        // A view narrower than one column gives a negative cut and is left as it is.
        if (cut > 0) {
            Vec2 position = entry.view->GetAnchoredPosition();
            entry.view->SetSizeDelta(entry.view->GetSizeDelta() - Vec2{cut, 0});
            // Size changes around the pivot, so the view is shifted to keep its centre: with pivot
            // x 0 and a cut of 10 it moves right by 5, taking 5 off each side.
            entry.view->SetAnchoredPosition({position.x + cut * (0.5f - entry.view->GetPivot().x), position.y});
        }
    }
    applied = true;
    appliedUpright = upright;
    // Measured after the placements, so that a size they gave this object does not set off another
    // Apply on the next frame.
    appliedArea = AreaSize();
}

} // namespace Engine
