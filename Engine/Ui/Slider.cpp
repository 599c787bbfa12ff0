/*
 * Keeps one number inside a range and shows it by moving the anchors of a fill and a handle
 * rectangle. A press or drag becomes a place along the track in MoveTo, then a value in
 * SetNormalizedValue; this and both value setters end in Set, which clamps, stores, redraws and
 * only then calls the listeners. Changes to the range or the whole-number mode pass the current
 * value through Set again, so it keeps to the new rules.
 */
#include "Engine/Ui/Slider.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Axis.h"
#include "Engine/Ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Slider::SetMinValue(float newMin) {
    if (std::isfinite(newMin)) {
        minValue = newMin;
        Set(value, true);
        UpdateVisuals();
    }
}

void Slider::SetMaxValue(float newMax) {
    if (std::isfinite(newMax)) {
        maxValue = newMax;
        Set(value, true);
        // Set returns early when the value still fits, but its place on the track moves: at value
        // 0.5, raising the maximum from 1 to 2 takes the normalized value from 0.5 to 0.25.
        UpdateVisuals();
    }
}

void Slider::SetWholeNumbers(bool newWhole) {
    wholeNumbers = newWhole;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection newDirection) {
    direction = newDirection;
    UpdateVisuals();
}

void Slider::SetValue(float newValue) {
    Set(newValue, true);
}

void Slider::SetValueWithoutNotify(float newValue) {
    Set(newValue, false);
}

float Slider::GetNormalizedValue() const {
    float range = maxValue - minValue;
    return range == 0 ? 0 : std::clamp((value - minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    if (std::isfinite(normalized)) {
        SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
    }
}

void Slider::SetFillRect(Ref<RectTransform> rect) {
    fillRect = std::move(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(Ref<RectTransform> rect) {
    handleRect = std::move(rect);
    UpdateVisuals();
}

float Slider::Clamp(float raw) const {
    // The limits may be set in either order, and std::clamp needs low <= high. A raw value that is
    // not finite becomes the low limit.
    float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    float clamped = std::isfinite(raw) ? std::clamp(raw, low, high) : low;
    return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::Set(float raw, bool notify) {
    float clamped = Clamp(raw);
    if (clamped == value) {
        return;
    }
    value = clamped;
    UpdateVisuals();
    if (notify) {
        // Comes last, so a listener that reads the slider finds the new value and the moved
        // rectangles.
        valueChanged.Invoke("slider value-changed listener", value);
    }
}

void Slider::UpdateVisuals() {
    float n = GetNormalizedValue();
    float at = Reversed() ? 1 - n : n;
    int axis = Horizontal() ? 0 : 1;
    if (fillRect) {
        Vec2 min = fillRect->GetAnchorMin(), max = fillRect->GetAnchorMax();
        // Reversed, the fill hangs on the far end: a normalized value of 0.25 gives at = 0.75, and
        // the fill spans 0.75 to 1.
        AxisOf(min, axis) = Reversed() ? at : 0;
        AxisOf(max, axis) = Reversed() ? 1 : at;
        fillRect->SetAnchors(min, max);
    }
    if (handleRect) {
        Vec2 min = handleRect->GetAnchorMin(), max = handleRect->GetAnchorMax();
        AxisOf(min, axis) = AxisOf(max, axis) = at;
        handleRect->SetAnchors(min, max);
    }
}

RectTransform& Slider::Track() const {
    // The handle's parent wins over the fill's; without either, the slider's own rectangle serves.
    for (const Ref<RectTransform>& part : {handleRect, fillRect}) {
        if (part) {
            if (const SceneObject* parent = part->GetSceneObject().GetParentPointer()) {
                if (auto track = RectTransform::Of(*parent)) {
                    return *track;
                }
            }
        }
    }
    return *RectTransform::Of(GetSceneObject());
}

void Slider::MoveTo(Vec2 screenPoint) {
    RectTransform& track = Track();
    Vec2 local = track.GetSceneObject().InverseTransformPoint(screenPoint) - grabOffset;
    Rect rect = track.GetRect();
    float extent = Horizontal() ? rect.Size().x : rect.Size().y;
    // A track without length has no place to read and would divide by zero.
    if (extent <= 0) {
        return;
    }
    float t = Horizontal() ? (local.x - rect.min.x) / extent : (local.y - rect.min.y) / extent;
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (!IsInteractable()) {
        return;
    }
    // Clears the offset of the last press, so a press beside the handle centres it on the pointer.
    grabOffset = {};
    if (handleRect && handleRect->ContainsWorldPoint(event.position)) {
        // Taken by the handle: it keeps the spot under the pointer instead of jumping to it.
        const SceneObject& track = Track().GetSceneObject();
        grabOffset =
            track.InverseTransformPoint(event.position) -
            track.InverseTransformPoint(handleRect->GetSceneObject().TransformPoint(handleRect->GetRect().Center()));
        (Horizontal() ? grabOffset.y : grabOffset.x) = 0;
    }
    MoveTo(event.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event) {
    event.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& event) {
    if (IsInteractable() && IsPressed()) {
        MoveTo(event.position);
    }
}

void Slider::OnCreated() {
    Selectable::OnCreated();
    UpdateVisuals();
}

} // namespace Engine
