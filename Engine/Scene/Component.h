#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace Engine {

class SceneObject;
class FrameLoop;
struct Contact;
class Collider;

/// Which callbacks a component type takes part in; the frame loop only walks the components that override one.
enum ComponentCallbacks : std::uint32_t {
    CallbackNone = 0,
    CallbackPhysicsStep = 1u << 0,
    CallbackFrame = 1u << 1,
    CallbackLateFrame = 1u << 2,
    CallbackStarted = 1u << 3,
    CallbackAppPaused = 1u << 4,
    CallbackAppQuit = 1u << 5,
};

/// Behaviour attached to one scene object, which owns it. Made only with SceneObject::AddComponent (or by a
/// template or scene builder).
///
/// Lifecycle: OnCreated once the whole object, template copy or scene is built (also on inactive objects);
/// OnActivated each time it becomes active and enabled (OnDeactivated when it stops being so, and before its
/// destruction); OnStarted before its first frame callback, in the first frame it is active and enabled; then
/// per frame OnPhysicsStep (per fixed step, from the frame after OnStarted), OnFrame, OnLateFrame while active
/// and enabled. Destroyed, it takes no further callback but OnDeactivated and OnDestroyed, at the end of the
/// frame it was destroyed in. Every call is shielded: an exception is logged and the loop goes on.
///
/// Declare overrides of the per-frame callbacks public: the engine then sees which callbacks a type takes and
/// calls only those. A non-public override still runs, but every frame the component is checked.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    ~Component() override;

    /// The owner. Throws EngineError once the component was removed (after its destruction).
    SceneObject& GetSceneObject() const;
    bool HasSceneObject() const { return owner != nullptr; }

    bool IsEnabled() const { return enabled; }
    /// Enabling an active component calls OnActivated (and OnStarted before its next frame, once);
    /// disabling calls OnDeactivated.
    void SetEnabled(bool value);
    /// Enabled, on an object active in its hierarchy, created and not destroyed.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started; }

    /// Runs a routine owned by this component: it advances while the component is active and enabled and ends
    /// with the component. Its first step runs inside this call.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRoutineRunning(const RoutineHandle& handle) const;

    virtual void OnCreated() {}
    virtual void OnStarted() {}
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnAppPaused(bool paused) { (void)paused; }
    virtual void OnAppQuit() {}
    /// The object, or one of its ancestors, got a new parent.
    virtual void OnParentChanged() {}
    /// A renderer on the object came into view of a camera, or left it.
    virtual void OnBecameShown() {}
    virtual void OnBecameHidden() {}
    /// Physics contacts and trigger overlaps of the object's body (delivered after the physics step).
    virtual void OnContactBegin(const Contact& contact) { (void)contact; }
    virtual void OnContactEnd(const Contact& contact) { (void)contact; }
    virtual void OnOverlapBegin(Collider& other) { (void)other; }
    virtual void OnOverlapEnd(Collider& other) { (void)other; }

protected:
    void MarkDestroyed() override;
    void CarryOutDestruction() override;

private:
    friend class SceneObject;
    friend class FrameLoop;
    friend class BuildScope;

    /// Delivers OnActivated / OnDeactivated when the active-and-enabled state changed.
    void RefreshActivation();
    void RunCreated();
    void DeliverFinalDeactivation();
    void DeliverDestroyed();

    SceneObject* owner = nullptr;
    std::uint32_t callbacks = CallbackNone;
    std::unique_ptr<RoutineHost> routines; // made by the first StartRoutine
    int listSlot = -1;                     // in the frame loop's component list, -1 when not listed
    int routineSlot = -1;                  // in the frame loop's list of components with routines
    int startSlot = -1;                    // in the frame loop's list of components waiting to start
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool activated = false; // OnActivated delivered and not yet undone
};

namespace ComponentDetail {

// True unless T provably inherits Component's own (empty) callback; an inaccessible override counts as one.
template <class T>
constexpr bool OverridesPhysicsStep = !requires {
    requires std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>;
};
template <class T>
constexpr bool OverridesFrame = !requires {
    requires std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
};
template <class T>
constexpr bool OverridesLateFrame = !requires {
    requires std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>;
};
template <class T>
constexpr bool OverridesStarted = !requires {
    requires std::is_same_v<decltype(&T::OnStarted), void (Component::*)()>;
};
template <class T>
constexpr bool OverridesAppPaused = !requires {
    requires std::is_same_v<decltype(&T::OnAppPaused), void (Component::*)(bool)>;
};
template <class T>
constexpr bool OverridesAppQuit = !requires {
    requires std::is_same_v<decltype(&T::OnAppQuit), void (Component::*)()>;
};

template <class T>
constexpr std::uint32_t CallbacksOf() {
    return (OverridesPhysicsStep<T> ? CallbackPhysicsStep : 0u) | (OverridesFrame<T> ? CallbackFrame : 0u) |
           (OverridesLateFrame<T> ? CallbackLateFrame : 0u) | (OverridesStarted<T> ? CallbackStarted : 0u) |
           (OverridesAppPaused<T> ? CallbackAppPaused : 0u) | (OverridesAppQuit<T> ? CallbackAppQuit : 0u);
}

} // namespace ComponentDetail

/// `dynamic_cast<T*>(&component)`, remembering for each type of component where T sits in it (or that it is not
/// one): a failed cast walks the component's whole class tree, and a scene's lookups put the same few questions to
/// the same few types thousands of times a frame. Exact as the cast, as no component type inherits virtually.
template <class T>
T* ComponentCast(Component& component) {
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    constexpr std::ptrdiff_t NotAT = PTRDIFF_MIN;
    auto [at, added] = offsets.try_emplace(&typeid(component), NotAT);
    char* base = reinterpret_cast<char*>(&component);
    if (added) {
        if (T* cast = dynamic_cast<T*>(&component)) {
            at->second = reinterpret_cast<char*>(cast) - base;
        }
    }
    return at->second == NotAT ? nullptr : reinterpret_cast<T*>(base + at->second);
}

} // namespace Engine
