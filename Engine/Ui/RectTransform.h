#pragma once

#include "Engine/Core/Rect.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/Component.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class Label;
class LayoutElement;
class LayoutGroup;
class RectMask;
class SceneObject;
class Selectable;

/// The layout rectangle of a UI object. Anchors (0..1 of the parent's rectangle) give the parent area it
/// hangs from; the size is that area's span plus `sizeDelta`; the pivot (0..1 of its own rectangle) sits at
/// the anchors' point (at the pivot's place between them) plus `anchoredPosition`. It moves its scene object
/// there, so the object's local origin is its pivot, and keeps its children in place whenever it changes.
/// Rotation and scale are the scene object's own. Units are the canvas's (reference pixels); under a canvas
/// world points are screen pixels. Moving the scene object directly (SetLocalPosition) shifts the anchored
/// position by as much.
class RectTransform final : public Component {
public:
    Vec2 GetAnchorMin() const { return anchorMin; }
    Vec2 GetAnchorMax() const { return anchorMax; }
    void SetAnchorMin(Vec2 value);
    void SetAnchorMax(Vec2 value);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 GetPivot() const { return pivot; }
    void SetPivot(Vec2 value);
    Vec2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vec2 value);
    Vec2 GetSizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 value);

    /// The rectangle's size: the anchors' span in the parent plus the size delta.
    Vec2 GetSize() const;
    /// Sets the size delta so that the size is `size` with the current anchors.
    void SetSize(Vec2 size);
    /// The rectangle in local units, the pivot at the origin.
    Rect GetRect() const;
    /// Everything at once, with one refresh (what layout groups use).
    void SetPlacement(Vec2 newAnchorMin, Vec2 newAnchorMax, Vec2 newAnchoredPosition, Vec2 newSizeDelta);
    /// Anchors over the whole parent, inset by `insetMin` (left, bottom) and `insetMax` (right, top).
    void Stretch(Vec2 insetMin = {}, Vec2 insetMax = {});

    /// The corners in world units (screen pixels under a canvas): bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    /// The axis-aligned box around the world corners.
    Rect GetWorldRect() const;
    /// Whether a world point (a screen point under a canvas) lies in the rectangle.
    bool ContainsWorldPoint(Vec2 world) const;

    /// The rectangle of the scene object's RectTransform, or empty when it has none.
    static Ref<RectTransform> Of(const SceneObject& object);
    /// Grows whenever any rectangle's size, anchors, pivot or parent changes.
    static std::uint64_t PlacementRevision();

    /// Puts the scene object where the anchors say and its children after it. Done on every change; a root
    /// canvas places its own object.
    void Refresh();

    /// Engine-internal: the UI components of its object, found once (the UI walks them every frame) and found
    /// again when the object's components change. Entries may be dead: test them.
    struct Parts {
        Ref<Canvas> canvas;
        Ref<RectMask> mask;
        Ref<LayoutGroup> layoutGroup;
        Ref<ContentSizeFitter> fitter;
        Ref<LayoutElement> element;
        Ref<Label> label;
        std::vector<Ref<CanvasGroup>> groups;
        std::vector<Ref<Graphic>> graphics;
        std::vector<Ref<Selectable>> selectables;
    };
    const Parts& GetParts() const;
    /// Engine-internal: the RectTransform of each child in child order, empty for a child without one.
    const std::vector<Ref<RectTransform>>& GetChildRects() const;
    /// The parent's RectTransform, or empty.
    Ref<RectTransform> GetParentRect() const;
    /// Engine-internal: the UI revision at which this object and everything below it were last drawn and drew
    /// nothing (0: not known), so that the drawing walk can pass them by until something in or above them changes.
    std::uint64_t GetDrewNothingAt() const { return drewNothingAt; }
    void SetDrewNothingAt(std::uint64_t revision) const { drewNothingAt = revision; }
    /// UI components call this when made, so that the RectTransform of their object finds them.
    static void ComponentsChanged(const SceneObject& object);

    void OnCreated() override;
    void OnDestroyed() override;
    void OnParentChanged() override;

private:
    friend class Canvas;

    Rect ParentRect() const;
    /// Any rectangle's size, pivot or parent changed: every kept GetRect is stale.
    void PlacementChanged() const;
    /// Takes in a move made to the scene object behind this rectangle's back.
    void AdoptOutsideMove() const;
    void RefreshChildren();

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    mutable Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    mutable Vec2 appliedLocal;
    mutable bool applied = false;
    bool refreshing = false;

    mutable Parts parts;
    mutable std::size_t partsCount = static_cast<std::size_t>(-1); // the component count they were found at
    mutable std::vector<Ref<RectTransform>> childRects;
    mutable std::vector<const SceneObject*> childObjects; // what childRects were found for
    mutable Ref<RectTransform> parentRect;
    mutable const SceneObject* parentSeen = nullptr;
    mutable bool parentKnown = false;
    mutable Rect keptRect;
    mutable std::uint64_t keptRectRevision = 0; // the placement revision keptRect was worked out at
    mutable std::uint64_t drewNothingAt = 0;
};

} // namespace Engine
