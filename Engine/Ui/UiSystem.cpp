/*
 * Runs the UI from one shared tree walk: Walk orders the canvases, and Visit goes down each one,
 * handing every object the state gathered above it. Drawing, raycasting and the back key differ
 * only in the visitor they pass. Pointer events enter through Handle and become Down, Move, Up or
 * Cancel, which keep one record per pressed pointer from press to release. Layout must be settled
 * before a walk, since masks and hit tests read the rectangles it leaves. Handlers are called
 * shielded and may change the tree, so targets are checked again before each call.
 */
#include "Engine/Ui/UiSystem.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Core/Shield.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/InputField.h"
#include "Engine/Ui/LayoutRebuilder.h"
#include "Engine/Ui/RectMask.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Selectable.h"
#include "Engine/Ui/UiPainter.h"
#include "Engine/Ui/UiRevision.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace Engine {

namespace {

// The one running system, set by the constructor and cleared by the destructor.
UiSystem*& Running() {
    static UiSystem* system = nullptr;
    return system;
}

/// What the objects above hand down to an object as the UI is walked.
struct Inherited {
    CanvasGroup::Effect group;
    std::optional<Rect> mask; // screen pixels
    Vec2 offset;              // screen pixels a pressed control moves its part
    float pressDepth = 0;     // reference units
    float fade = 1;           // controls that cannot be used
    // Each pressed control's target graphic with its tint. They travel down the walk because Draw
    // can only match a target when it reaches the object that holds it.
    std::vector<std::pair<const Graphic*, Color>> tints;
    std::uint64_t changedAt = 0; // the latest UI revision at which an object above changed itself
};

// No mask yet means `b` alone limits the drawing.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) {
        return b;
    }
    Rect r{{std::max(a->min.x, b.min.x), std::max(a->min.y, b.min.y)},
           {std::min(a->max.x, b.max.x), std::min(a->max.y, b.max.y)}};
    // Rectangles that do not meet would come out inverted: x from 0 to 10 against 20 to 30 gives
    // min 20 and max 10. Raising max to min leaves an empty rectangle at 20 instead.
    r.max = {std::max(r.max.x, r.min.x), std::max(r.max.y, r.min.y)};
    return r;
}

void AddMask(const RectTransform& rect, Inherited& state) {
    const Ref<RectMask>& mask = rect.GetParts().mask;
    if (mask && mask->IsEnabled()) {
        state.mask = Intersect(state.mask, rect.GetWorldRect());
    }
}

/// What the objects above `object` hand down to it (groups and masks), for a canvas drawn on its own.
Inherited Above(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* at = object.GetParentPointer(); at != nullptr; at = at->GetParentPointer()) {
        chain.push_back(at);
    }
    Inherited state;
    // The chain was gathered from the parent upwards, so it is read backwards: a group's effect is
    // worked out from the one handed down by the groups above it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        state.changedAt = std::max(state.changedAt, UiRevision::ChangedAt(**it));
        state.group = CanvasGroup::Apply(**it, state.group);
        if (auto rect = RectTransform::Of(**it)) {
            AddMask(*rect, state);
        }
    }
    return state;
}

/// Called for each object drawn, with its rectangle and what it inherits.
using Visitor = std::function<void(RectTransform&, const Inherited&)>;

/// The drawing walk's memory of subtrees that drew nothing (rows scrolled out of a list's mask, hidden panels):
/// while nothing in them or above them changes they would draw nothing again, so they are not walked.
struct DrawnNothing {
    const DrawList& list;
    // Read once when the walk's memory is made. Visit compares it with the current revision to
    // notice changes made while drawing.
    std::uint64_t revision = UiRevision::Current();
    int failures = 0; // graphics whose drawing threw: walked again, so that they are reported again
};

// `canvasRoot` is true only for the canvas a batch starts from, which would otherwise be skipped
// as a canvas with its own sorting. `memo` is null for walks that do not draw, and then nothing is
// skipped or remembered.
void Visit(RectTransform& rect, const Inherited& above, bool canvasRoot, const Visitor& visit, DrawnNothing* memo) {
    SceneObject& object = rect.GetSceneObject();
    // 0 means nothing is remembered. A subtree stamped at revision 40 is skipped while the latest
    // change in or above it is 40 or less; a change to an ancestor at 42 makes it walked again.
    if (memo != nullptr && rect.GetDrewNothingAt() != 0 &&
        rect.GetDrewNothingAt() >= std::max(above.changedAt, UiRevision::ChangedBelow(object))) {
        return;
    }
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    const RectTransform::Parts& parts = rect.GetParts();
    if (parts.canvas && !canvasRoot && (!parts.canvas->IsEnabled() || parts.canvas->GetOverrideSorting())) {
        return; // drawn in its own place, or not at all
    }
    // The list's length and the failure count before this subtree, to tell at the end whether
    // anything in it added to either.
    std::size_t commandsBefore = memo != nullptr ? memo->list.Commands().size() : 0;
    int failuresBefore = memo != nullptr ? memo->failures : 0;
    // A copy, so that what this object adds reaches its children but not its siblings.
    Inherited state = above;
    state.changedAt = std::max(state.changedAt, UiRevision::ChangedAt(object));
    // The object's own groups come before its controls, because a group that is not interactable
    // disables a control on the same object.
    state.group = CanvasGroup::Apply(parts.groups, state.group);
    for (const auto& selectable : parts.selectables) {
        if (!selectable || !selectable->IsActiveAndEnabled()) {
            continue;
        }
        const SelectableLook& look = selectable->GetLook();
        if (!selectable->GetInteractable() || !state.group.interactable) {
            // The fade multiplies down the tree: with a disabled alpha of 0.5, a disabled control
            // inside another disabled one is drawn at 0.25.
            state.fade *= look.disabledAlpha;
        } else if (selectable->IsPressed()) {
            // The look gives the offset in the object's own units; the transform turns it into the
            // screen units in which `offset` adds up.
            state.offset += object.TransformVector({0, -look.pressedOffset});
            state.pressDepth += look.pressedOffset;
            if (auto target = selectable->GetTargetGraphic()) {
                state.tints.emplace_back(target.Get(), look.pressedTint);
            }
        }
    }
    // The object comes before its children, so children are drawn over it and Raycast, which keeps
    // the last hit, prefers them.
    visit(rect, state);
    // Added after the visit, so a mask cuts what lies below its object but not the object's own
    // graphics.
    AddMask(rect, state);
    for (const auto& child : rect.GetChildRects()) {
        if (child) {
            Visit(*child, state, false, visit, memo);
        }
    }
    if (memo != nullptr) {
        // Remembered only if the whole subtree added no command, nothing failed and the revision
        // stood still. A change made during the drawing may have come after the part it affects
        // was walked, so the stamp is then cleared.
        bool nothing = memo->list.Commands().size() == commandsBefore && memo->failures == failuresBefore &&
                       UiRevision::Current() == memo->revision;
        rect.SetDrewNothingAt(nothing ? memo->revision : 0);
    }
}

/// Every active canvas that draws on its own, by sorting order (ties in the order made), from below.
void Walk(const Visitor& visit, DrawnNothing* memo = nullptr) {
    std::vector<Canvas*> batches;
    for (const Ref<Canvas>& canvas : Canvas::All()) {
        // A nested canvas without its own sorting is left out here, since Visit reaches it through
        // its parent.
        if (canvas && canvas->IsActiveAndEnabled() && (canvas->GetOverrideSorting() || canvas->IsRootCanvas())) {
            batches.push_back(canvas.Get());
        }
    }
    // The sort must be stable: canvases of equal order keep their order in Canvas::All, and with
    // it which one lies on top.
    std::stable_sort(batches.begin(), batches.end(), [](const Canvas* a, const Canvas* b) {
        return a->GetEffectiveSortingOrder() < b->GetEffectiveSortingOrder();
    });
    for (Canvas* canvas : batches) {
        Visit(canvas->GetRectTransform(), Above(canvas->GetSceneObject()), true, visit, memo);
    }
}

/// The nearest object at or above `from` with a live, active and enabled component taking `Handler`.
template <class Handler>
SceneObject* FindHandler(SceneObject* from) {
    // Starts at `from` itself, and a null `from` gives null, so a raycast that hit nothing can be
    // passed straight in.
    for (SceneObject* at = from; at != nullptr; at = at->GetParentPointer()) {
        for (const auto& component : at->GetAllComponents()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.Get()) != nullptr) {
                return at;
            }
        }
    }
    return nullptr;
}

/// Calls `call` on every live, active and enabled component of `target` taking `Handler`, each shielded.
template <class Handler, class Call>
void Send(const Ref<SceneObject>& target, std::string_view what, Call call) {
    if (!target) {
        return;
    }
    for (const auto& component : target->GetAllComponents()) {
        auto* handler = dynamic_cast<Handler*>(component.TryGet());
        // Checked for each component in turn, because a handler called just before may have
        // destroyed or disabled this one.
        if (handler != nullptr && component && component->IsActiveAndEnabled()) {
            Shield(what, component.Get(), [&] { call(*handler); });
        }
    }
}

} // namespace

// The check comes before any registration, so a refused second system leaves the running one and
// the platform untouched.
UiSystem::UiSystem(Platform* drawnBy) : platform(drawnBy) {
    if (Running() != nullptr) {
        throw EngineError("a UI system already runs; make only one and add it to the frame loop once");
    }
    Running() = this;
    if (platform != nullptr) {
        platform->AddDrawSource(*this);
    }
}

UiSystem::~UiSystem() {
    if (platform != nullptr) {
        platform->RemoveDrawSource(*this);
    }
    Running() = nullptr;
}

UiSystem* UiSystem::Current() {
    return Running();
}

void UiSystem::UpdateLayout() {
    for (const Ref<Canvas>& canvas : Canvas::All()) {
        if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) {
            continue;
        }
        std::uint64_t settledAt = canvas->GetLayoutSettledAt();
        // A stamp of 0 forces a rebuild. A canvas settled at 50 is rebuilt once something in it
        // changed at 53, and left alone while its latest change is 50 or earlier.
        if (settledAt == 0 || UiRevision::ChangedBelow(canvas->GetSceneObject()) > settledAt) {
            bool settled = LayoutRebuilder::RebuildChanged(canvas->GetRectTransform(), settledAt);
            // The revision is read after the rebuild, so changes counted by the rebuild itself do
            // not ask for another. A layout that did not settle stores 0 and is tried again at the
            // next call.
            canvas->SetLayoutSettledAt(settled ? UiRevision::Current() : 0);
        }
    }
}

// The order matters: the screen's size decides the layout, and the layout decides what the events
// hit.
bool UiSystem::PollInput() {
    Canvas::FollowScreen();
    UpdateLayout();
    // Copied, so the loop does not depend on the input state staying the same while handlers run.
    const std::vector<InputEvent> events = Input::State().PointerEvents();
    for (const InputEvent& event : events) {
        Handle(event);
    }
    if (Input::GetButtonDown("Cancel")) {
        BackKey();
    }
    return true;
}

void UiSystem::Draw(DrawList& list) {
    // Laid out again because anything may have changed since the input poll; canvases without
    // changes cost only a comparison.
    UpdateLayout();
    UiPainter painter(list);
    // Made after the layout, so that its revision already includes what the layout changed.
    DrawnNothing memo{list};
    Walk(
        [&](RectTransform& rect, const Inherited& state) {
            for (const auto& graphic : rect.GetParts().graphics) {
                if (!graphic || !graphic->IsActiveAndEnabled()) {
                    continue;
                }
                Color tint = Color::White();
                // One graphic can be the target of several pressed controls, and their tints
                // multiply.
                for (const auto& [target, multiply] : state.tints) {
                    if (target == graphic.Get()) {
                        tint = tint * multiply;
                    }
                }
                // Group alpha and control fade multiply: a group at 0.8 around a disabled control
                // at 0.5 draws at 0.4.
                painter.Begin(rect.GetSceneObject(), state.offset, state.group.alpha * state.fade, tint, state.mask,
                              state.pressDepth);
                if (!Shield("drawing", graphic.Get(), [&] { graphic->Draw(painter); })) {
                    ++memo.failures;
                }
            }
        },
        &memo);
}

Ref<SceneObject> UiSystem::Raycast(Vec2 screenPoint) const {
    // The walk runs from the lowest drawn object to the topmost, so each later hit replaces the
    // one before and the last one stands. It cannot stop early.
    SceneObject* hit = nullptr;
    Walk([&](RectTransform& rect, const Inherited& state) {
        // Leaves out this object only; its children are still visited with their own state.
        if (!state.group.blocksRaycasts || (state.mask && !state.mask->Contains(screenPoint))) {
            return;
        }
        for (const auto& graphic : rect.GetParts().graphics) {
            if (graphic && graphic->IsActiveAndEnabled() && graphic->IsRaycastTarget() &&
                graphic->Raycast(screenPoint)) {
                hit = &rect.GetSceneObject();
                return;
            }
        }
    });
    return Ref<SceneObject>(hit);
}

// Records exist only between press and release, and `overUi` is fixed at the press, so dragging
// onto or off the UI does not change the answer.
bool UiSystem::IsPointerOverUi(long long pointerId) const {
    auto it = pointers.find(pointerId);
    return it != pointers.end() && it->second.overUi;
}

void UiSystem::Handle(const InputEvent& event) {
    using Type = InputEvent::Type;
    // Other mouse buttons start no press. Moves are passed on regardless, since Move ignores a
    // pointer that is not pressed.
    bool left = event.button == MouseButton::Left;
    switch (event.type) {
    case Type::MouseDown:
        if (left) {
            Down(PointerEventData::MouseId, event.position);
        }
        break;
    case Type::MouseUp:
        if (left) {
            Up(PointerEventData::MouseId, event.position);
        }
        break;
    case Type::PointerMove:
        Move(PointerEventData::MouseId, event.position);
        break;
    case Type::TouchDown:
        Down(event.touchId, event.position);
        break;
    case Type::Wheel: {
        // The wheel belongs to no press, so it gets event data of its own and leaves the pointer
        // records alone.
        PointerEventData data;
        data.position = event.position;
        data.scrollDelta = event.wheel;
        Ref<SceneObject> hit = Raycast(event.position);
        Send<IScrollHandler>(Ref<SceneObject>(FindHandler<IScrollHandler>(hit.TryGet())), "scroll",
                             [&](IScrollHandler& handler) { handler.OnScroll(data); });
        break;
    }
    case Type::TouchMove:
        Move(event.touchId, event.position);
        break;
    case Type::TouchUp:
        Up(event.touchId, event.position);
        break;
    case Type::FocusLost: {
        // The ids are copied first because Cancel erases from `pointers`, which would break a loop
        // running over the map.
        std::vector<long long> held;
        for (const auto& [id, pointer] : pointers) {
            held.push_back(id);
        }
        for (long long id : held) {
            Cancel(id);
        }
        break;
    }
    default:
        break;
    }
}

void UiSystem::Down(long long id, Vec2 at) {
    // A second press of a pointer already held counts as a move, so the targets of the first press
    // still get their release.
    if (pointers.contains(id)) {
        Move(id, at);
        return;
    }
    Pointer& pointer = pointers[id];
    PointerEventData& data = pointer.data;
    data.pointerId = id;
    data.position = data.pressPosition = at;
    Ref<SceneObject> hit = Raycast(at);
    pointer.overUi = static_cast<bool>(hit);
    // Pressing anywhere but on the focused field or something below it ends the editing, including
    // a press that hits nothing.
    if (auto field = InputField::Focused();
        field && !(hit && (hit.Get() == &field->GetSceneObject() || hit->IsChildOf(field->GetSceneObject())))) {
        field->Unfocus();
    }
    SceneObject* press = FindHandler<IPointerPressHandler>(hit.TryGet());
    SceneObject* click = FindHandler<IPointerClickHandler>(hit.TryGet());
    // Without a press handler the click target stands in, so Move can still compare it with the
    // drag's target. It gets no pointer down or up, since Send passes over components that do not
    // take them.
    data.pointerPress = Ref<SceneObject>(press != nullptr ? press : click);
    pointer.clickTarget = Ref<SceneObject>(click);
    data.pointerDrag = Ref<SceneObject>(FindHandler<IDragHandler>(hit.TryGet()));
    Send<IPointerPressHandler>(Ref<SceneObject>(press), "pointer down",
                               [&](IPointerPressHandler& handler) { handler.OnPointerDown(data); });
    Send<IDragHandler>(data.pointerDrag, "drag start",
                       [&](IDragHandler& handler) { handler.OnInitializePotentialDrag(data); });
}

void UiSystem::Move(long long id, Vec2 at) {
    auto it = pointers.find(id);
    // Only pressed pointers have a record, so hovering does nothing.
    if (it == pointers.end()) {
        return;
    }
    PointerEventData& data = it->second.data;
    data.delta = at - data.position;
    data.position = at;
    if (data.delta == Vec2{}) {
        return;
    }
    // The distance is measured straight from the press, not summed along the way. With the
    // threshold at 10, a press at (100, 100) starts dragging at (106, 108), exactly 10 away, but
    // not at (106, 106), about 8.5 away.
    if (data.pointerDrag && !data.dragging &&
        (!data.useDragThreshold || Vec2::Distance(data.pressPosition, at) >= dragThreshold)) {
        data.dragging = true;
        Send<IDragHandler>(data.pointerDrag, "begin drag", [&](IDragHandler& handler) { handler.OnBeginDrag(data); });
        // When one object takes both press and drag, the press goes on and a click stays possible.
        if (!(data.pointerPress == data.pointerDrag)) {
            // The drag takes the pointer: the press ends here and will not click.
            Send<IPointerPressHandler>(data.pointerPress, "pointer up",
                                       [&](IPointerPressHandler& handler) { handler.OnPointerUp(data); });
            data.pointerPress = nullptr;
            data.eligibleForClick = false;
        }
    }
    // The move that begins the drag is also delivered as its first drag, so no distance is lost.
    if (data.dragging) {
        Send<IDragHandler>(data.pointerDrag, "drag", [&](IDragHandler& handler) { handler.OnDrag(data); });
    }
}

void UiSystem::Up(long long id, Vec2 at) {
    if (!pointers.contains(id)) {
        return;
    }
    // The last stretch of movement is delivered before the release, and may itself begin a drag
    // that rules out the click.
    Move(id, at);
    // Looked up again, because handlers run by Move may have ended this press.
    auto it = pointers.find(id);
    if (it == pointers.end()) {
        return;
    }
    // The record leaves the map before handlers run, so during them the pointer already counts as
    // released.
    Pointer pointer = std::move(it->second);
    pointers.erase(it);
    PointerEventData& data = pointer.data;
    Send<IPointerPressHandler>(data.pointerPress, "pointer up",
                               [&](IPointerPressHandler& handler) { handler.OnPointerUp(data); });
    if (data.eligibleForClick && pointer.clickTarget) {
        Ref<SceneObject> hit = Raycast(at);
        // Compares the handlers found, not the objects hit: pressing a button's label and
        // releasing on its background still clicks the button.
        if (FindHandler<IPointerClickHandler>(hit.TryGet()) == pointer.clickTarget.Get()) {
            Send<IPointerClickHandler>(pointer.clickTarget, "pointer click",
                                       [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
        }
    }
    if (data.dragging) {
        Send<IDragHandler>(data.pointerDrag, "end drag", [&](IDragHandler& handler) { handler.OnEndDrag(data); });
    }
}

// Ends a press without a click and without a last move, but still sends pointer up and end drag so
// handlers can let go of their state.
void UiSystem::Cancel(long long id) {
    auto it = pointers.find(id);
    if (it == pointers.end()) {
        return;
    }
    Pointer pointer = std::move(it->second);
    pointers.erase(it);
    Send<IPointerPressHandler>(pointer.data.pointerPress, "pointer up",
                               [&](IPointerPressHandler& handler) { handler.OnPointerUp(pointer.data); });
    if (pointer.data.dragging) {
        Send<IDragHandler>(pointer.data.pointerDrag, "end drag",
                           [&](IDragHandler& handler) { handler.OnEndDrag(pointer.data); });
    }
}

void UiSystem::BackKey() {
    // Collected first and called afterwards, so handlers are free to change the tree. The walk
    // gives them from below, and reading them backwards asks the topmost first.
    std::vector<Ref<Component>> handlers;
    Walk([&](RectTransform& rect, const Inherited& state) {
        if (!state.group.interactable) {
            return;
        }
        for (const auto& component : rect.GetSceneObject().GetAllComponents()) {
            if (dynamic_cast<IBackKeyHandler*>(component.Get()) != nullptr && component->IsActiveAndEnabled()) {
                handlers.push_back(component);
            }
        }
    });
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
        bool taken = false;
        if (*it && (*it)->IsActiveAndEnabled()) {
            // `taken` stays false when the handler throws, so the key passes on to the next one.
            Shield("back key", it->Get(), [&] { taken = dynamic_cast<IBackKeyHandler*>(it->Get())->OnBackKey(); });
        }
        if (taken) {
            return;
        }
    }
}

} // namespace Engine
