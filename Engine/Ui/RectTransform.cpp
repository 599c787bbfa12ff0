#include "Engine/Ui/RectTransform.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Canvas.h"

#include <algorithm>

namespace Engine {

void RectTransform::SetAnchorMin(Vec2 value) {
    SetAnchors(value, anchorMax);
}

void RectTransform::SetAnchorMax(Vec2 value) {
    SetAnchors(anchorMin, value);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    AdoptOutsideMove();
    anchorMin = min;
    anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(Vec2 value) {
    AdoptOutsideMove();
    pivot = value;
    Refresh();
}

Vec2 RectTransform::GetAnchoredPosition() const {
    AdoptOutsideMove();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    AdoptOutsideMove();
    anchoredPosition = value;
    Refresh();
}

void RectTransform::SetSizeDelta(Vec2 value) {
    AdoptOutsideMove();
    sizeDelta = value;
    Refresh();
}

Vec2 RectTransform::GetSize() const {
    Vec2 span = ParentRect().Size();
    return Vec2::Scale(span, anchorMax - anchorMin) + sizeDelta;
}

void RectTransform::SetSize(Vec2 size) {
    SetSizeDelta(size - Vec2::Scale(ParentRect().Size(), anchorMax - anchorMin));
}

Rect RectTransform::GetRect() const {
    Vec2 size = GetSize();
    return {-Vec2::Scale(size, pivot), Vec2::Scale(size, Vec2::One() - pivot)};
}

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
    if (scale.x == 0 || scale.y == 0) {
        return false;
    }
    return GetRect().Contains(object.InverseTransformPoint(world));
}

Ref<RectTransform> RectTransform::Of(const SceneObject& object) {
    return object.GetComponent<RectTransform>();
}

Rect RectTransform::ParentRect() const {
    if (!HasSceneObject()) {
        return {};
    }
    const SceneObject* parent = GetSceneObject().GetParentPointer();
    if (parent == nullptr) {
        return {};
    }
    auto parentRect = parent->GetComponent<RectTransform>();
    return parentRect ? parentRect->GetRect() : Rect{};
}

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
    if (!HasSceneObject() || refreshing) {
        return;
    }
    refreshing = true;
    SceneObject& object = GetSceneObject();
    auto canvas = object.GetComponent<Canvas>();
    if (canvas && canvas->IsRootCanvas()) {
        canvas->PlaceRoot();
    } else {
        AdoptOutsideMove();
        Rect parent = ParentRect();
        Vec2 from = parent.min + Vec2::Scale(parent.Size(), anchorMin);
        Vec2 to = parent.min + Vec2::Scale(parent.Size(), anchorMax);
        Vec2 local = from + Vec2::Scale(to - from, pivot) + anchoredPosition;
        if (local != object.GetLocalPosition()) {
            object.SetLocalPosition(local);
        }
        appliedLocal = local;
        applied = true;
    }
    RefreshChildren();
    refreshing = false;
}

void RectTransform::RefreshChildren() {
    for (const auto& child : GetSceneObject().GetChildren()) {
        if (auto rect = child->GetComponent<RectTransform>()) {
            rect->Refresh();
        }
    }
}

void RectTransform::OnCreated() {
    Refresh();
}

void RectTransform::OnParentChanged() {
    Refresh();
}

} // namespace Engine
