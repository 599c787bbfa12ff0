#pragma once

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/PointerEvents.h"

namespace Engine {

class RectTransform;

enum class ScrollMovement {
    Unrestricted, ///< the content goes wherever it is dragged
    Elastic,      ///< beyond its ends it stretches and springs back
    Clamped,      ///< it never leaves its ends
};

/// Content larger than its viewport, moved by dragging anywhere over it (also over the buttons it holds: a
/// drag takes the pointer from them, so they do not click). After a release it glides on and slows down.
/// The content should be a direct, unscaled child of the viewport (the scroll view's own rectangle when no
/// viewport is set); give the viewport a RectMask to hide what lies outside it. Positions are normalised:
/// 0 shows the content's left or bottom end, 1 its right or top end. Value-changed listeners hear the
/// normalised position whenever the content moved in a frame.
class ScrollView final : public Component, public IDragHandler, public IScrollHandler {
public:
    Ref<RectTransform> GetContent() const { return content; }
    void SetContent(Ref<RectTransform> rect) { content = std::move(rect); }
    Ref<RectTransform> GetViewport() const { return viewport; }
    void SetViewport(Ref<RectTransform> rect) { viewport = std::move(rect); }
    bool GetHorizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool GetVertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    ScrollMovement GetMovementType() const { return movementType; }
    void SetMovementType(ScrollMovement value) { movementType = value; }
    /// Seconds an elastic content takes to spring back.
    float GetElasticity() const { return elasticity; }
    void SetElasticity(float seconds) { elasticity = seconds; }
    bool GetInertia() const { return inertia; }
    void SetInertia(bool value) { inertia = value; }
    /// The share of the glide speed kept after one second.
    float GetDecelerationRate() const { return decelerationRate; }
    void SetDecelerationRate(float value) { decelerationRate = value; }

    Vec2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vec2 value);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    /// Units per second the content glides at.
    Vec2 GetVelocity() const { return velocity; }
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }

    CallbackList<Vec2>& ValueChanged() { return valueChanged; }

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    /// The wheel moves the content WheelStep units a notch within its ends; a list that scrolls only sideways
    /// takes the ordinary wheel too, away from the player towards its start.
    void OnScroll(PointerEventData& event) override;
    static constexpr float WheelStep = 80;
    void OnLateFrame() override;
    void OnDeactivated() override;

private:
    RectTransform& View() const;
    /// The view's and the content's boxes in the view's units; content smaller than the view counts as the
    /// view's size, grown around its pivot.
    void Bounds(Rect& view, Rect& box) const;
    /// How far the content must move to stand within its ends, after moving it by `delta`.
    Vec2 Offset(Vec2 delta) const;
    void MoveContent(Vec2 anchored);
    Vec2 Local(Vec2 screen) const;
    void SetAxis(int axis, float value);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    bool dragging = false;
    long long dragPointer = 0;
    Vec2 pointerStart;
    Vec2 contentStart;
    Vec2 velocity;
    Vec2 previousPosition;
    bool hasPrevious = false;
    CallbackList<Vec2> valueChanged;
};

} // namespace Engine
