/*
 * Scrolls a content rectangle within a view by changing its anchored position. Bounds measures
 * both in the view's local units, and Offset uses that to tell how far a proposed move must be
 * corrected to respect the ends. Drag and wheel handlers move the content at once. OnLateFrame
 * then springs or glides it while no drag is on, or measures the drag's speed for the glide after
 * release, and tells listeners of movement by comparing with the position it kept from the frame
 * before.
 */
#include "Engine/Ui/ScrollView.h"

#include "Engine/Core/SmoothDamp.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Axis.h"
#include "Engine/Ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Eases an overshoot so that it grows ever more slowly and never reaches the view's size, keeping
// its sign. In a view of 100, an overshoot of 100 gives 100 * (1 - 1 / 1.55), about 35.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1 : 1);
}

} // namespace

RectTransform& ScrollView::View() const {
    return viewport ? *viewport : *RectTransform::Of(GetSceneObject());
}

void ScrollView::Bounds(Rect& view, Rect& box) const {
    RectTransform& viewRect = View();
    view = viewRect.GetRect();
    if (!content) {
        box = view;
        return;
    }
    const SceneObject& viewObject = viewRect.GetSceneObject();
    auto corners = content->GetWorldCorners();
    box = Rect::Around(viewObject.InverseTransformPoint(corners[0]), {});
    for (Vec2 corner : corners) {
        box = box.Encapsulated(viewObject.InverseTransformPoint(corner));
    }
    Vec2 pivot = content->GetPivot();
    for (int axis = 0; axis < 2; ++axis) {
        // With a view of 300, content of 100 and a pivot of 1, the excess of 200 all goes below
        // the low edge, so the content rests at the top. The box is then never smaller than the
        // view, and Offset cannot find a gap at both ends.
        float excess = AxisOf(view.Size(), axis) - AxisOf(box.Size(), axis);
        if (excess > 0) {
            AxisOf(box.min, axis) -= excess * AxisOf(pivot, axis);
            AxisOf(box.max, axis) += excess * (1 - AxisOf(pivot, axis));
        }
    }
}

Vec2 ScrollView::Offset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == ScrollMovement::Unrestricted) {
        return offset;
    }
    Rect view, box;
    Bounds(view, box);
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) {
            continue;
        }
        float min = AxisOf(box.min, axis) + AxisOf(delta, axis);
        float max = AxisOf(box.max, axis) + AxisOf(delta, axis);
        // A gap has opened at the low end. For a view of 0 to 300 and a box of 0 to 900 moved by
        // 20, min is 20 and the correction -20. The small tolerance keeps rounding from counting
        // as a gap.
        if (min > AxisOf(view.min, axis) + 0.001f) {
            AxisOf(offset, axis) = AxisOf(view.min, axis) - min;
        } else if (max < AxisOf(view.max, axis) - 0.001f) {
            AxisOf(offset, axis) = AxisOf(view.max, axis) - max;
        }
    }
    return offset;
}

Vec2 ScrollView::GetNormalizedPosition() const {
    Rect view, box;
    Bounds(view, box);
    Vec2 position;
    for (int axis = 0; axis < 2; ++axis) {
        float room = AxisOf(box.Size(), axis) - AxisOf(view.Size(), axis);
        float past = AxisOf(view.min, axis) - AxisOf(box.min, axis);
        // With a room of 600 and the content's low end 150 below the view's, this gives 0.25.
        // Without room to scroll there is nothing to divide by, so the answer is one end or the
        // other.
        AxisOf(position, axis) = room > 0.001f ? past / room : (past > 0.001f ? 1.0f : 0.0f);
    }
    return position;
}

void ScrollView::SetAxis(int axis, float value) {
    if (!content || !std::isfinite(value)) {
        return;
    }
    Rect view, box;
    Bounds(view, box);
    float room = AxisOf(box.Size(), axis) - AxisOf(view.Size(), axis);
    // The inverse of GetNormalizedPosition: 0.25 of a room of 600 puts the content's low end 150
    // below the view's. Values outside 0 to 1 are not clamped and place it beyond its ends.
    float wantedMin = AxisOf(view.min, axis) - value * std::max(room, 0.0f);
    Vec2 anchored = content->GetAnchoredPosition();
    AxisOf(anchored, axis) += wantedMin - AxisOf(box.min, axis);
    content->SetAnchoredPosition(anchored);
}

void ScrollView::SetNormalizedPosition(Vec2 value) {
    SetAxis(0, value.x);
    SetAxis(1, value.y);
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
    SetAxis(0, value);
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    SetAxis(1, value);
}

Vec2 ScrollView::Local(Vec2 screen) const {
    return View().GetSceneObject().InverseTransformPoint(screen);
}

void ScrollView::MoveContent(Vec2 anchored) {
    Vec2 current = content->GetAnchoredPosition();
    if (!horizontal) {
        anchored.x = current.x;
    }
    if (!vertical) {
        anchored.y = current.y;
    }
    if (anchored != current) {
        content->SetAnchoredPosition(anchored);
    }
}

void ScrollView::OnInitializePotentialDrag(PointerEventData& event) {
    (void)event;
    // A press stops a glide at once, before it is known whether a drag will follow.
    velocity = {};
}

void ScrollView::OnBeginDrag(PointerEventData& event) {
    // The first pointer to drag owns the content until it ends; a second finger is ignored.
    if (!content || dragging) {
        return;
    }
    dragging = true;
    dragPointer = event.pointerId;
    pointerStart = Local(event.pressPosition); // the content follows the finger from where it went down
    contentStart = content->GetAnchoredPosition();
}

void ScrollView::OnDrag(PointerEventData& event) {
    if (!dragging || event.pointerId != dragPointer || !content) {
        return;
    }
    // Worked out from the drag's start rather than the last event, so errors do not add up and an
    // overshoot unwinds as the finger comes back.
    Vec2 wanted = contentStart + (Local(event.position) - pointerStart);
    Vec2 offset = Offset(wanted - content->GetAnchoredPosition());
    // This puts the content exactly at its end; for elastic movement the eased part of the
    // overshoot is then given back. The offset points against the overshoot, hence the
    // subtraction.
    wanted += offset;
    if (movementType == ScrollMovement::Elastic) {
        Vec2 viewSize = View().GetSize();
        wanted.x -= RubberDelta(offset.x, viewSize.x);
        wanted.y -= RubberDelta(offset.y, viewSize.y);
    }
    MoveContent(wanted);
}

void ScrollView::OnEndDrag(PointerEventData& event) {
    if (event.pointerId == dragPointer) {
        dragging = false;
    }
}

void ScrollView::OnScroll(PointerEventData& event) {
    if (!content || dragging) {
        return;
    }
    Vec2 turned = event.scrollDelta;
    // A wheel turn of y = 1 becomes x = -1, and so a move of +80: the content goes right and shows
    // its left end.
    if (horizontal && !vertical && turned.x == 0) {
        turned.x = -turned.y;
    }
    Vec2 delta = turned * -WheelStep;
    // The correction is applied in full for elastic content too, so the wheel does not stretch it.
    delta += Offset(delta);
    velocity = {};
    MoveContent(content->GetAnchoredPosition() + delta);
}

void ScrollView::OnDeactivated() {
    dragging = false;
    velocity = {};
}

void ScrollView::OnLateFrame() {
    if (!content) {
        return;
    }
    float dt = Time::UnscaledDelta();
    Vec2 position = content->GetAnchoredPosition();
    if (!dragging && dt > 0) {
        Vec2 offset = Offset({});
        Vec2 next = position;
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = AxisOf(velocity, axis);
            if (movementType == ScrollMovement::Elastic && AxisOf(offset, axis) != 0) {
                float at = AxisOf(position, axis);
                // SmoothDamp takes the speed by reference, so a glide that runs past the end
                // carries its speed into the spring.
                AxisOf(next, axis) = SmoothDamp(at, at + AxisOf(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1) {
                    speed = 0;
                }
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at a rate of 0.135,
                // a speed of 1000 is 135 after one second however many frames it took.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1) {
                    speed = 0;
                }
                AxisOf(next, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        if (movementType == ScrollMovement::Clamped) {
            next += Offset(next - position);
        }
        MoveContent(next);
    }
    Vec2 now = content->GetAnchoredPosition();
    if (dragging && inertia && dt > 0 && hasPrevious) {
        Vec2 measured = (now - previousPosition) / dt;
        // Blends over several frames so that one jerky frame does not set the glide; at 60 frames
        // a second each counts for about a sixth. Holding the finger still before release lets the
        // speed die away.
        velocity = Vec2::Lerp(velocity, measured, std::min(1.0f, dt * 10));
    }
    // Catches moves from any source, SetNormalizedPosition included. The position was read before
    // the listeners run, so a move they make is reported in the next frame.
    if (hasPrevious && now != previousPosition) {
        valueChanged.Invoke("scroll view value-changed listener", GetNormalizedPosition());
    }
    previousPosition = now;
    hasPrevious = true;
}

} // namespace Engine
