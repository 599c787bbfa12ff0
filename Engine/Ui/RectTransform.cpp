/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle around the pivot and a
 * local position for the scene object. Setters take in outside moves, store the new values and
 * call Refresh, which writes the position and goes on to the child rectangles. Sizes are worked
 * out on demand from the parent's rectangle and kept until a placement count shared by all
 * rectangles moves on. The component parts, the parent and the child rectangles are cached as
 * well, each with its own test for being out of date.
 */
#include "Engine/Ui/RectTransform.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/ContentSizeFitter.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/RectMask.h"
#include "Engine/Ui/Selectable.h"
#include "Engine/Ui/UiRevision.h"

#include <algorithm>

namespace Engine {

namespace {

// A rectangle depends on its ancestors' (a parent's size, anchors and pivot): one count of changes to any,
// so that GetRect works its way up the hierarchy only after something changed.
std::uint64_t placementRevision = 1;

} // namespace

// Raising the shared count makes every kept rectangle stale, not just this one. It is const
// because GetParentRect reports a changed parent from within a read.
void RectTransform::PlacementChanged() const {
    ++placementRevision;
    UiRevision::Bump(*this);
}

std::uint64_t RectTransform::PlacementRevision() {
    return placementRevision;
}

void RectTransform::SetAnchorMin(Vec2 value) {
    SetAnchors(value, anchorMax);
}

void RectTransform::SetAnchorMax(Vec2 value) {
    SetAnchors(anchorMin, value);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    AdoptOutsideMove();
    if (min == anchorMin && max == anchorMax) {
        return;
    }
    anchorMin = min;
    anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(Vec2 value) {
    AdoptOutsideMove();
    if (value == pivot) {
        return;
    }
    pivot = value;
    Refresh();
}

Vec2 RectTransform::GetAnchoredPosition() const {
    AdoptOutsideMove();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    // Outside moves are taken in before the new value is stored, or Refresh would add them to it:
    // applied at x 10, moved to 15 from outside and then set to 0, the rectangle would end up at
    // 5.
    AdoptOutsideMove();
    if (value == anchoredPosition) {
        return;
    }
    anchoredPosition = value;
    Refresh();
}

void RectTransform::SetSizeDelta(Vec2 value) {
    AdoptOutsideMove();
    if (value == sizeDelta) {
        return;
    }
    sizeDelta = value;
    Refresh();
}

Vec2 RectTransform::GetSize() const {
    Vec2 span = ParentRect().Size();
    return Vec2::Scale(span, anchorMax - anchorMin) + sizeDelta;
}

// Solves GetSize for the delta, so the size holds for the parent's present size; with anchors
// apart it changes again when the parent does.
void RectTransform::SetSize(Vec2 size) {
    SetSizeDelta(size - Vec2::Scale(ParentRect().Size(), anchorMax - anchorMin));
}

Rect RectTransform::GetRect() const {
    if (keptRectRevision == placementRevision) {
        return keptRect;
    }
    Vec2 size = GetSize();
    // The pivot is the origin: a size of 100 by 40 with pivot (0.5, 0) runs from (-50, 0) to (50,
    // 40).
    keptRect = {-Vec2::Scale(size, pivot), Vec2::Scale(size, Vec2::One() - pivot)};
    // Read after GetSize, which can itself raise the count when GetParentRect finds another
    // parent; a count taken earlier would make the result stale at once.
    keptRectRevision = placementRevision;
    return keptRect;
}

// Changes four values with a single Refresh of the subtree, where separate setters would run one
// each. The pivot stays as it is.
void RectTransform::SetPlacement(Vec2 newAnchorMin, Vec2 newAnchorMax, Vec2 newAnchoredPosition, Vec2 newSizeDelta) {
    AdoptOutsideMove();
    if (newAnchorMin == anchorMin && newAnchorMax == anchorMax && newAnchoredPosition == anchoredPosition &&
        newSizeDelta == sizeDelta) {
        return;
    }
    anchorMin = newAnchorMin;
    anchorMax = newAnchorMax;
    anchoredPosition = newAnchoredPosition;
    sizeDelta = newSizeDelta;
    Refresh();
}

void RectTransform::Stretch(Vec2 insetMin, Vec2 insetMax) {
    AdoptOutsideMove();
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // In a parent 100 wide, insets of 10 and 30 give a delta of -40, so a width of 60. With pivot
    // 0.5 the position is 5 - 15 = -10 from the middle, which puts the edges at 10 and 70.
    sizeDelta = -(insetMin + insetMax);
    // The pivot sits at its share of the inset rectangle.
    anchoredPosition = Vec2::Scale(insetMin, Vec2::One() - pivot) - Vec2::Scale(insetMax, pivot);
    Refresh();
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    Rect rect = GetRect();
    const SceneObject& object = GetSceneObject();
    return {object.TransformPoint(rect.min), object.TransformPoint({rect.min.x, rect.max.y}),
            object.TransformPoint(rect.max), object.TransformPoint({rect.max.x, rect.min.y})};
}

// The upright box around the four corners, so for a turned object it is larger than the rectangle
// itself.
Rect RectTransform::GetWorldRect() const {
    auto corners = GetWorldCorners();
    Rect box{corners[0], corners[0]};
    for (Vec2 corner : corners) {
        box = box.Encapsulated(corner);
    }
    return box;
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    const SceneObject& object = GetSceneObject();
    Vec2 scale = object.GetLossyScale();
    // A zero scale flattens the rectangle and cannot be inverted, so no point counts as inside.
    if (scale.x == 0 || scale.y == 0) {
        return false;
    }
    return GetRect().Contains(object.InverseTransformPoint(world));
}

Ref<RectTransform> RectTransform::Of(const SceneObject& object) {
    return object.GetComponent<RectTransform>();
}

Rect RectTransform::ParentRect() const {
    auto parent = GetParentRect();
    return parent ? parent->GetRect() : Rect{};
}

Ref<RectTransform> RectTransform::GetParentRect() const {
    if (!HasSceneObject()) {
        return {};
    }
    const SceneObject* parent = GetSceneObject().GetParentPointer();
    // Looked up again when marked unknown, when the parent object differs, or when a rectangle was
    // found before but has since gone. A parent without a rectangle leaves an empty reference,
    // which is a valid answer and is kept.
    if (!parentKnown || parent != parentSeen || (!parentRect.IsEmpty() && !parentRect)) {
        parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : Ref<RectTransform>();
        PlacementChanged();
        parentSeen = parent;
        parentKnown = true;
    }
    return parentRect;
}

const RectTransform::Parts& RectTransform::GetParts() const {
    const SceneObject& object = GetSceneObject();
    // The count alone would miss one component swapped for another; ComponentsChanged covers that
    // by resetting partsCount.
    if (partsCount == object.GetComponentCount()) {
        return parts;
    }
    parts = {};
    for (const auto& component : object.GetAllComponents()) {
        Component& raw = *component;
        if (auto* canvas = ComponentCast<Canvas>(raw)) {
            parts.canvas = Ref<Canvas>(canvas);
        } else if (auto* mask = ComponentCast<RectMask>(raw)) {
            parts.mask = Ref<RectMask>(mask);
        } else if (auto* group = ComponentCast<CanvasGroup>(raw)) {
            parts.groups.emplace_back(group);
        } else if (auto* graphic = ComponentCast<Graphic>(raw)) {
            parts.graphics.emplace_back(graphic);
            if (auto* label = ComponentCast<Label>(raw); label != nullptr && parts.label.IsEmpty()) {
                parts.label = Ref<Label>(label);
            }
        } else if (auto* layout = ComponentCast<LayoutGroup>(raw); layout != nullptr && parts.layoutGroup.IsEmpty()) {
            parts.layoutGroup = Ref<LayoutGroup>(layout);
        } else if (auto* fitter = ComponentCast<ContentSizeFitter>(raw); fitter != nullptr && parts.fitter.IsEmpty()) {
            parts.fitter = Ref<ContentSizeFitter>(fitter);
        } else if (auto* element = ComponentCast<LayoutElement>(raw); element != nullptr && parts.element.IsEmpty()) {
            parts.element = Ref<LayoutElement>(element);
        }
        // Tested apart from the chain above, so a component already filed there can be listed as a
        // selectable too.
        if (auto* selectable = ComponentCast<Selectable>(raw)) {
            parts.selectables.emplace_back(selectable);
        }
    }
    partsCount = object.GetComponentCount();
    return parts;
}

const std::vector<Ref<RectTransform>>& RectTransform::GetChildRects() const {
    const auto& children = GetSceneObject().GetChildren();
    // Compared by pointer and in order, so a mere reordering rebuilds the lists too. Children
    // without a rectangle keep an empty entry, which is why callers test each one.
    bool same = children.size() == childObjects.size();
    for (std::size_t i = 0; same && i < children.size(); ++i) {
        same = children[i].get() == childObjects[i];
    }
    if (!same) {
        childObjects.clear();
        childRects.clear();
        for (const auto& child : children) {
            childObjects.push_back(child.get());
            childRects.push_back(child->GetComponent<RectTransform>());
        }
    }
    return childRects;
}

void RectTransform::ComponentsChanged(const SceneObject& object) {
    if (auto rect = object.GetComponent<RectTransform>()) {
        // No real component count equals this value, so the next GetParts collects afresh.
        rect->partsCount = static_cast<std::size_t>(-1);
        rect->PlacementChanged();
    } else {
        ++placementRevision;
        UiRevision::Bump();
    }
}

// When the object no longer stands where Refresh last put it, the difference goes into the
// anchored position: applied at x 10 and now at 15, it gains 5. Before the first Refresh there is
// nothing to compare with.
void RectTransform::AdoptOutsideMove() const {
    if (!applied || !HasSceneObject()) {
        return;
    }
    Vec2 local = GetSceneObject().GetLocalPosition();
    if (local != appliedLocal) {
        anchoredPosition += local - appliedLocal;
        appliedLocal = local;
    }
}

void RectTransform::Refresh() {
    PlacementChanged();
    // Placing the object or its children can lead back here; the flag ends such a nested call once
    // the counts are raised.
    if (!HasSceneObject() || refreshing) {
        return;
    }
    refreshing = true;
    SceneObject& object = GetSceneObject();
    const Ref<Canvas>& canvas = GetParts().canvas;
    if (canvas && canvas->IsRootCanvas()) {
        canvas->PlaceRoot();
    } else {
        AdoptOutsideMove();
        Rect parent = ParentRect();
        Vec2 from = parent.min + Vec2::Scale(parent.Size(), anchorMin);
        Vec2 to = parent.min + Vec2::Scale(parent.Size(), anchorMax);
        // With a parent from -100 to 100, anchors at 0.25 and 0.75 lie at -50 and 50; pivot 0.5
        // and an anchored position of 10 give 10.
        Vec2 local = from + Vec2::Scale(to - from, pivot) + anchoredPosition;
        if (local != object.GetLocalPosition()) {
            object.SetLocalPosition(local);
        }
        // Remembered so that the next AdoptOutsideMove does not take this placement for an outside
        // move.
        appliedLocal = local;
        applied = true;
    }
    // Runs even when the position stayed the same, since the children also depend on this
    // rectangle's size and pivot.
    RefreshChildren();
    refreshing = false;
}

void RectTransform::RefreshChildren() {
    auto children = GetChildRects(); // a copy: a child's refresh may add to the hierarchy
    for (const auto& rect : children) {
        if (rect) {
            rect->Refresh();
        }
    }
}

void RectTransform::OnCreated() {
    GetSceneObject().SetWatched(true);
    for (const auto& child : GetChildRects()) {
        if (child) {
            child->parentKnown = false; // they had no parent rectangle until now
        }
    }
    PlacementChanged();
    Refresh();
}

void RectTransform::OnDestroyed() {
    PlacementChanged(); // the rectangles below it hang from their scene object's parent rectangle no more
    if (HasSceneObject()) {
        for (const auto& child : GetSceneObject().GetChildren()) {
            SceneObject::NoteWatchedChange(*child);
        }
    }
}

void RectTransform::OnParentChanged() {
    PlacementChanged();
    // Forces a fresh lookup in Refresh without relying on the pointer comparison.
    parentKnown = false;
    Refresh();
}

} // namespace Engine
