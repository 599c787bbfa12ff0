#pragma once

#include "Engine/Core/CallbackList.h"
#include "Engine/Ui/Selectable.h"

namespace Engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between a minimum and a maximum, set by pressing or dragging along the slider (a throttle, a yoke,
/// a volume). The value is clamped to the range, and to whole numbers in whole-number mode. Every change is
/// reported to the value-changed listeners, also a change made by code (unless made without notice); setting
/// the value it already has reports nothing. The fill rectangle grows from the start to the value and the
/// handle stands at it (both along the direction, inside their parent's rectangle).
class Slider final : public Selectable, public IDragHandler {
public:
    float GetMinValue() const { return minValue; }
    void SetMinValue(float value);
    float GetMaxValue() const { return maxValue; }
    void SetMaxValue(float value);
    bool GetWholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);
    SliderDirection GetDirection() const { return direction; }
    void SetDirection(SliderDirection value);

    float GetValue() const { return value; }
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    /// The value as 0..1 of the range (0 when the range is empty).
    float GetNormalizedValue() const;
    void SetNormalizedValue(float normalized);

    Ref<RectTransform> GetFillRect() const { return fillRect; }
    void SetFillRect(Ref<RectTransform> rect);
    Ref<RectTransform> GetHandleRect() const { return handleRect; }
    void SetHandleRect(Ref<RectTransform> rect);

    CallbackList<float>& ValueChanged() { return valueChanged; }

    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnCreated() override;

private:
    float Clamp(float raw) const;
    void Set(float raw, bool notify);
    void UpdateVisuals();
    bool Horizontal() const {
        return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    }
    bool Reversed() const {
        return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    }
    /// The rectangle the handle moves in.
    RectTransform& Track() const;
    void MoveTo(Vec2 screenPoint);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    float value = 0;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Vec2 grabOffset; // in the track's units: where on the handle it was taken
    CallbackList<float> valueChanged;
};

} // namespace Engine
