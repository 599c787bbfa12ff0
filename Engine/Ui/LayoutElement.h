#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/UiRevision.h"

namespace Engine {

class RectTransform;

/// What a child asks of the layout group it stands in: to be left out, a preferred size of its own, or a
/// share of spare room. A negative value means "not set".
class LayoutElement final : public Component {
public:
    bool GetIgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value) { UiRevision::Assign(*this, ignoreLayout, value); }
    Vec2 GetPreferredSize() const { return preferred; }
    void SetPreferredSize(Vec2 value) { UiRevision::Assign(*this, preferred, value); }
    /// Weights for spare room along each axis, where the group controls the children's size.
    Vec2 GetFlexible() const { return flexible; }
    void SetFlexible(Vec2 value) { UiRevision::Assign(*this, flexible, value); }

    /// The size `rect` wants in a layout: what its layout group or label asks for (nothing, 0, for anything
    /// else), overridden per axis by a layout element's preferred size. A group that controls its children's
    /// size gives a plain child (a button, an image) no more than this and its share of the spare room.
    static Vec2 PreferredSizeOf(const RectTransform& rect);
    /// The flexible weights of `rect` per axis (negative when not set).
    static Vec2 FlexibleOf(const RectTransform& rect);
    /// True when `rect` takes part in its parent's layout: active, and not ignoring it.
    static bool TakesPart(const RectTransform& rect);

    void OnCreated() override;

private:
    bool ignoreLayout = false;
    Vec2 preferred{-1, -1};
    Vec2 flexible{-1, -1};
};

} // namespace Engine
