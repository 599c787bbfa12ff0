#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"

namespace Engine {

class SceneObject;

/// One pointer as the UI routes it: the mouse (id MouseId) or a finger (its touch id). Positions are screen
/// pixels, origin bottom-left, y up.
struct PointerEventData {
    static constexpr long long MouseId = -1;

    long long pointerId = MouseId;
    Vec2 position;
    /// Moved since the last event of this pointer.
    Vec2 delta;
    Vec2 pressPosition;
    /// The object the press went to (empty once a drag elsewhere took the pointer over).
    Ref<SceneObject> pointerPress;
    /// The object that receives the drag, when one under the press takes drags.
    Ref<SceneObject> pointerDrag;
    bool dragging = false;
    /// A drag begins only once the pointer moved the drag threshold; a handler may clear it at the press.
    bool useDragThreshold = true;
    bool eligibleForClick = true;
    /// A wheel event: the notches turned (x to the right, y away from the player).
    Vec2 scrollDelta;
};

// Components that take pointer events implement these. The UI hands each event to the nearest object, at or
// above the topmost raycast target under the pointer, that has a live, active and enabled component taking it,
// and to every such component of that object.

/// The pointer went down on it, and up again (wherever it then is).
class IPointerPressHandler {
public:
    virtual ~IPointerPressHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

/// Pressed and released over the same object, with no drag taking the pointer away in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

/// Moves of a pressed pointer. OnInitializePotentialDrag comes at the press (stop a glide; clear
/// `useDragThreshold` to drag at once), OnBeginDrag once the pointer moved far enough, then OnDrag per move,
/// OnEndDrag at the release.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& event) { (void)event; }
    virtual void OnBeginDrag(PointerEventData& event) { (void)event; }
    virtual void OnDrag(PointerEventData& event) = 0;
    virtual void OnEndDrag(PointerEventData& event) { (void)event; }
};

/// The mouse wheel turned with the pointer over it.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};

/// The device's back key (Escape on a desktop): offered to the topmost handler first (by drawing order); one
/// that returns true took it, otherwise the next one below is asked.
class IBackKeyHandler {
public:
    virtual ~IBackKeyHandler() = default;
    virtual bool OnBackKey() = 0;
};

} // namespace Engine
