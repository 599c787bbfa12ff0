#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/UiRevision.h"

#include <cstdint>
#include <vector>

namespace Engine {

class RectTransform;

/// A surface the UI draws on, over the world. A root canvas (no canvas above it) covers the screen (Screen::Size): its
/// object sits at the screen's centre, scaled by its CanvasScaler (1 without one), so that its rectangle is
/// the screen in reference units and world points below it are screen pixels. Canvases draw by sorting
/// order, lower first (ties: the one made first); a canvas inside another draws with it unless it overrides
/// sorting, and then takes its own place in that order. Pointer input reaches the topmost canvas first.
class Canvas final : public Component {
public:
    int GetSortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { UiRevision::Assign(*this, sortingOrder, order); }
    bool GetOverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value) { UiRevision::Assign(*this, overrideSorting, value); }

    /// No canvas on the objects above.
    bool IsRootCanvas() const;
    /// This canvas when root, else the root canvas above it.
    Ref<Canvas> GetRootCanvas() const;
    /// The order it draws at: its own when root or overriding, else its parent canvas's.
    int GetEffectiveSortingOrder() const;
    /// Reference units to screen pixels (the root's).
    float GetScaleFactor() const;
    /// The canvas's rectangle.
    RectTransform& GetRectTransform() const;

    /// Moves a root canvas over the screen at its scale, and its children with it; nested canvases do nothing.
    void PlaceOnScreen();

    /// Every canvas made in this run that may still be alive, in the order made.
    static std::vector<Ref<Canvas>>& All();
    /// Places again every root canvas whose screen size (Screen::Size) changed since it was placed; the UI
    /// system does this each frame, so a turned screen is followed at once.
    static void FollowScreen();

    /// Engine-internal: the UI revision at which the UI system last found this canvas laid out for good (0: not
    /// yet), so that a frame lays out again only what changed in it since.
    std::uint64_t GetLayoutSettledAt() const { return layoutSettledAt; }
    void SetLayoutSettledAt(std::uint64_t revision) { layoutSettledAt = revision; }

    void OnCreated() override;
    void OnParentChanged() override;

private:
    friend class RectTransform;

    /// The root's own placement (its rectangle calls it when refreshed).
    void PlaceRoot();

    int sortingOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1;
    Vec2 placedFor; // the screen size it was placed for
    std::uint64_t layoutSettledAt = 0;
};

} // namespace Engine
