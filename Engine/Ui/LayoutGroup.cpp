/*
 * Measures and places the children of a layout group. PlaceChildren gathers those taking part,
 * gives each a starting size, shares out spare room along the axis, then walks from the padding
 * edge placing one after another. GetPreferredSize applies the same size choices without moving
 * anything, so a group inside another group can be measured through LayoutElement. Both index
 * vectors by axis, with 1 - axis as the cross direction, so one routine serves rows and columns.
 */
#include "Engine/Ui/LayoutGroup.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Axis.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/RectTransform.h"

#include <algorithm>

namespace Engine {

// Looked up on first use and again when the kept reference is no longer valid. The object must
// have a RectTransform, since the result is dereferenced unchecked.
RectTransform& LayoutGroup::Rect() const {
    if (!rect) {
        rect = RectTransform::Of(GetSceneObject());
    }
    return *rect;
}

void LayoutGroup::OnCreated() {
    RectTransform::ComponentsChanged(GetSceneObject());
}

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    for (const auto& child : Rect().GetChildRects()) {
        if (child && LayoutElement::TakesPart(*child)) {
            children.push_back(child.Get());
        }
    }
    return children;
}

void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) {
    Vec2 pivot = child.GetPivot();
    // Layout runs y down from the top-left corner while anchored positions run y up and refer to
    // the pivot, hence the negated y. With topLeft {10, 20}, size {100, 40} and a centred pivot
    // this gives {60, -40}.
    Vec2 anchored{topLeft.x + size.x * pivot.x, -(topLeft.y + size.y * (1 - pivot.y))};
    child.SetPlacement({0, 1}, {0, 1}, anchored, size);
}

Vec2 LayoutGroup::InnerSize() const {
    Vec2 size = Rect().GetSize();
    return {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
}

Vec2 LinearLayoutGroup::ChildSize(const RectTransform& child, Vec2 inner) const {
    Vec2 preferred = LayoutElement::PreferredSizeOf(child);
    Vec2 current = child.GetSize();
    int cross = 1 - axis;
    Vec2 size;
    AxisOf(size, axis) = controlSize[axis] ? AxisOf(preferred, axis) : AxisOf(current, axis);
    // Forced expansion fills the inside only on an axis the group controls; otherwise the child
    // keeps its current size.
    AxisOf(size, cross) = !controlSize[cross]  ? AxisOf(current, cross)
                          : forceExpand[cross] ? AxisOf(inner, cross)
                                               : AxisOf(preferred, cross);
    return size;
}

void LinearLayoutGroup::PlaceChildren() {
    std::vector<RectTransform*> children = Children();
    if (reverse) {
        std::reverse(children.begin(), children.end());
    }
    // Leaving here keeps size() - 1 below from wrapping around on an unsigned zero.
    if (children.empty()) {
        return;
    }
    Vec2 inner = InnerSize();
    int cross = 1 - axis;
    std::vector<Vec2> sizes;
    float total = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* child : children) {
        sizes.push_back(ChildSize(*child, inner));
        total += AxisOf(sizes.back(), axis);
    }
    float spare = AxisOf(inner, axis) - total;
    if (spare > 0 && controlSize[axis]) {
        std::vector<float> weights;
        float sum = 0;
        for (RectTransform* child : children) {
            float flexible = AxisOf(LayoutElement::FlexibleOf(*child), axis);
            // A weight set to 0 holds even under forced expansion; only a negative, unset one
            // falls back to 1 or 0.
            weights.push_back(flexible >= 0 ? flexible : (forceExpand[axis] ? 1.0f : 0.0f));
            sum += weights.back();
        }
        if (sum > 0) {
            for (size_t i = 0; i < sizes.size(); ++i) {
                // With 90 spare and weights 1 and 2, the children grow by 30 and 60.
                AxisOf(sizes[i], axis) += spare * weights[i] / sum;
            }
            spare = 0;
        }
    }
    float slotExtra = 0;
    // Children that keep their size get wider slots instead: 60 spare over three children adds 20
    // to each slot, and the alignment decides where in that slot the child sits.
    if (spare > 0 && !controlSize[axis] && forceExpand[axis]) {
        slotExtra = spare / static_cast<float>(children.size());
        spare = 0;
    }
    // Shares of spare room before a child, x from the left and y from the top.
    Vec2 align = AlignmentFactor(childAlignment);
    Vec2 share{align.x, 1 - align.y};
    Vec2 start{padding.left, padding.top};
    // When the children overflow, spare is negative and clamped to 0, so they start at the padding
    // edge whatever the alignment. The cross axis has no such clamp: a centred child that is too
    // large sticks out equally on both sides.
    float at = AxisOf(start, axis) + std::max(spare, 0.0f) * AxisOf(share, axis);
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 topLeft;
        AxisOf(topLeft, axis) = at + slotExtra * AxisOf(share, axis);
        AxisOf(topLeft, cross) =
            AxisOf(start, cross) + (AxisOf(inner, cross) - AxisOf(sizes[i], cross)) * AxisOf(share, cross);
        Place(*children[i], topLeft, sizes[i]);
        at += AxisOf(sizes[i], axis) + slotExtra + spacing;
    }
}

// Sums sizes along the axis and takes the largest across it. Flexible weights and forced expansion
// play no part, and an empty group still wants its padding.
Vec2 LinearLayoutGroup::GetPreferredSize() const {
    std::vector<RectTransform*> children = Children();
    int cross = 1 - axis;
    Vec2 size;
    for (RectTransform* child : children) {
        Vec2 preferred = LayoutElement::PreferredSizeOf(*child);
        Vec2 current = child->GetSize();
        AxisOf(size, axis) += controlSize[axis] ? AxisOf(preferred, axis) : AxisOf(current, axis);
        AxisOf(size, cross) =
            std::max(AxisOf(size, cross), controlSize[cross] ? AxisOf(preferred, cross) : AxisOf(current, cross));
    }
    if (!children.empty()) {
        AxisOf(size, axis) += spacing * static_cast<float>(children.size() - 1);
    }
    return size + Vec2{padding.left + padding.right, padding.top + padding.bottom};
}

} // namespace Engine
