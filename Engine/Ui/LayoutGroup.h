#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/Alignment.h"
#include "Engine/Ui/UiRevision.h"

#include <vector>

namespace Engine {

class RectTransform;

/// Room kept free inside a layout group's rectangle, in reference units.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

/// Places the active children of its object (those with a RectTransform that do not ignore layout) in order:
/// anchored to its top-left corner, inside the padding, aligned by `childAlignment` where they leave room.
/// The UI system lays every canvas out before routing pointers and before drawing; LayoutRebuilder does it at
/// once for a part of the UI (after spawning children, to read their places in the same frame).
class LayoutGroup : public Component {
public:
    const Padding& GetPadding() const { return padding; }
    void SetPadding(const Padding& value) {
        padding = value;
        UiRevision::Bump(*this);
    }
    Alignment GetChildAlignment() const { return childAlignment; }
    void SetChildAlignment(Alignment value) { UiRevision::Assign(*this, childAlignment, value); }

    /// Places the children now, from their current sizes and preferred sizes.
    virtual void PlaceChildren() = 0;
    /// The size the group wants for its children and padding.
    virtual Vec2 GetPreferredSize() const = 0;

    void OnCreated() override;

protected:
    /// The group's own rectangle.
    RectTransform& Rect() const;
    std::vector<RectTransform*> Children() const;
    /// Puts `child` at `topLeft` (from the group's top-left corner, x right, y down) with `size`.
    static void Place(RectTransform& child, Vec2 topLeft, Vec2 size);
    /// The inside of the group's rectangle: its size less the padding.
    Vec2 InnerSize() const;

    Padding padding;
    Alignment childAlignment = Alignment::TopLeft;

private:
    mutable Ref<RectTransform> rect;
};

/// Children one after another along an axis, `spacing` apart: the base of the vertical and horizontal groups.
/// Where the group controls the children's size along an axis, each takes its preferred size, or the whole
/// inside across the axis when forced to expand; spare room along the axis goes to the children by their
/// flexible weights (forcing expansion gives each a weight of 1). Otherwise the children keep their sizes.
class LinearLayoutGroup : public LayoutGroup {
public:
    float GetSpacing() const { return spacing; }
    void SetSpacing(float value) { UiRevision::Assign(*this, spacing, value); }
    /// Per axis (x width, y height).
    void SetChildControlSize(bool width, bool height) {
        controlSize[0] = width, controlSize[1] = height;
        UiRevision::Bump(*this);
    }
    void SetChildForceExpand(bool width, bool height) {
        forceExpand[0] = width, forceExpand[1] = height;
        UiRevision::Bump(*this);
    }
    bool GetChildControlWidth() const { return controlSize[0]; }
    bool GetChildControlHeight() const { return controlSize[1]; }
    bool GetChildForceExpandWidth() const { return forceExpand[0]; }
    bool GetChildForceExpandHeight() const { return forceExpand[1]; }
    /// Last child first.
    bool GetReverseArrangement() const { return reverse; }
    void SetReverseArrangement(bool value) { UiRevision::Assign(*this, reverse, value); }

    void PlaceChildren() override;
    Vec2 GetPreferredSize() const override;

protected:
    explicit LinearLayoutGroup(int mainAxis) : axis(mainAxis) {}

private:
    /// A child's size before spare room is shared out.
    Vec2 ChildSize(const RectTransform& child, Vec2 inner) const;

    int axis; // 0 horizontal, 1 vertical
    float spacing = 0;
    bool controlSize[2] = {false, false};
    bool forceExpand[2] = {false, false};
    bool reverse = false;
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

} // namespace Engine
