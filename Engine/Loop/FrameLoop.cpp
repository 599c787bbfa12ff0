/*
 * Drives the frame from RunFrame, which sets the time deltas and then takes the registered systems
 * and tracked components through one phase after another. Components are held as raw pointers in
 * three lists, and each component stores its own index in each list, so Untrack can clear an entry
 * without a search. Entries are nulled rather than erased, because a callback may remove
 * components or systems while a list is being walked. Walks therefore go by index and skip nulls,
 * and the gaps are closed late in the frame.
 */
#include "Engine/Loop/FrameLoop.h"

#include "Engine/Core/ObjectDestruction.h"
#include "Engine/Core/Shield.h"
#include "Engine/Core/Time.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneManager.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr std::uint32_t TickingCallbacks = CallbackPhysicsStep | CallbackFrame | CallbackLateFrame;

} // namespace

FrameLoop::FrameLoop() = default;
FrameLoop::~FrameLoop() {
    // Components someone still holds outlive the loop: they must not point into it.
    for (auto* lists : {&ticking, &withRoutines, &starting}) {
        for (Component* c : *lists) {
            if (c != nullptr) {
                c->listSlot = -1;
                c->routineSlot = -1;
                c->startSlot = -1;
            }
        }
    }
}

FrameLoop& FrameLoop::Current() {
    return Runtime::Current().Loop();
}

void FrameLoop::AddSystem(IFrameSystem& system) {
    // The search misses a slot nulled by RemoveSystem, so a system removed and added again within
    // one frame goes to the back of the order.
    if (std::find(systems.begin(), systems.end(), &system) == systems.end()) {
        systems.push_back(&system);
    }
}

void FrameLoop::RemoveSystem(IFrameSystem& system) {
    auto at = std::find(systems.begin(), systems.end(), &system);
    if (at != systems.end()) {
        *at = nullptr; // compacted at the end of the frame, so a walk in progress stays valid
    }
    if (!inFrame) {
        std::erase(systems, nullptr);
    }
}

void FrameLoop::Track(Component& component) {
    // A slot of 0 or more means already tracked; a second entry would survive Untrack, which
    // clears only the slot the component remembers.
    if ((component.callbacks & TickingCallbacks) == 0 || component.listSlot >= 0) {
        return;
    }
    component.listSlot = static_cast<int>(ticking.size());
    ticking.push_back(&component);
}

void FrameLoop::Untrack(Component& component) {
    if (component.listSlot >= 0) {
        ticking[static_cast<std::size_t>(component.listSlot)] = nullptr;
        component.listSlot = -1;
        ++removedTicking;
    }
    if (component.routineSlot >= 0) {
        withRoutines[static_cast<std::size_t>(component.routineSlot)] = nullptr;
        component.routineSlot = -1;
        ++removedWithRoutines;
    }
    // No removal count is kept here, since RunStarts empties the whole list every frame.
    if (component.startSlot >= 0) {
        starting[static_cast<std::size_t>(component.startSlot)] = nullptr;
        component.startSlot = -1;
    }
}

void FrameLoop::TrackRoutines(Component& component) {
    if (component.routineSlot < 0) {
        component.routineSlot = static_cast<int>(withRoutines.size());
        withRoutines.push_back(&component);
    }
}

void FrameLoop::AdvanceRoutines(RoutinePhase phase) {
    const char* name = phase == RoutinePhase::Frame ? "routines" : "physics-step routines";
    Shield(name, nullptr, [&] { RoutineHost::Global().Advance(phase); });
    auto scenes = SceneManager::ScenesWithKept(); // a routine may load or unload scenes
    for (auto& scene : scenes) {
        // Checked as the walk reaches each scene, since a routine run earlier in this pass may
        // have unloaded it.
        if (scene->IsLoaded()) {
            Shield(name, scene.get(), [&] { scene->GetRoutines().Advance(phase); });
        }
    }
    for (std::size_t i = 0, count = withRoutines.size(); i < count; ++i) {
        Component* c = withRoutines[i];
        if (c != nullptr && c->activated && !c->IsDestroyed()) {
            Shield(name, c, [&] { c->routines->Advance(phase); });
        }
    }
}

void FrameLoop::QueueStart(Component& component) {
    if (component.startSlot < 0) {
        component.startSlot = static_cast<int>(starting.size());
        starting.push_back(&component);
    }
}

template <class F>
void FrameLoop::Walk(std::uint32_t callback, std::string_view name, F call) {
    // By index against the count at the start: components added meanwhile wait for their start.
    for (std::size_t i = 0, count = ticking.size(); i < count; ++i) {
        Component* c = ticking[i];
        // Tested right before each call, because an earlier callback in the same walk may have
        // deactivated or destroyed this component. One whose start is still due is passed over.
        if (c != nullptr && (c->callbacks & callback) != 0 && c->started && c->activated && !c->IsDestroyed()) {
            Shield(name, c, [&] { call(*c); });
        }
    }
}

void FrameLoop::RunPhysicsSteps() {
    TimeState& time = Time::State();
    accumulatorSeconds += time.deltaSeconds;
    const double step = time.fixedDeltaSeconds;
    stepsLastFrame = 0;
    if (step <= 0) {
        return;
    }
    // The small slack keeps a frame of exactly one step from missing it to rounding.
    while (accumulatorSeconds + 1e-7 >= step) {
        // Leftover time carries over: with a step of 0.02 s and a delta of 0.05 s, two steps run
        // and 0.01 s waits for the next frame. The max stops a step admitted by the slack from
        // leaving a negative remainder.
        accumulatorSeconds = std::max(0.0, accumulatorSeconds - step);
        ++stepsLastFrame;
        time.inFixedStep = true;
        Walk(CallbackPhysicsStep, "OnPhysicsStep", [](Component& c) { c.OnPhysicsStep(); });
        for (std::size_t i = 0; i < systems.size(); ++i) {
            if (IFrameSystem* system = systems[i]) {
                Shield("FixedStep", nullptr, [&] { system->FixedStep(time.fixedDeltaSeconds); });
            }
        }
        time.inFixedStep = false;
        AdvanceRoutines(RoutinePhase::PhysicsStep);
    }
}

void FrameLoop::RunStarts() {
    // The size is read again each time round, so a component queued by another's OnStarted is
    // handled in this same pass.
    for (std::size_t i = 0; i < starting.size(); ++i) {
        Component* c = starting[i];
        if (c == nullptr) {
            continue;
        }
        // The entry is released before the callback, so the component can be queued or untracked
        // from inside it without touching a stale slot.
        starting[i] = nullptr;
        c->startSlot = -1;
        if (c->started || !c->activated || c->IsDestroyed()) {
            continue; // deactivated meanwhile: queued again when it comes back
        }
        // Set before the call, so an OnStarted that throws is not run a second time.
        c->started = true;
        if (c->callbacks & CallbackStarted) {
            Shield("OnStarted", c, [c] { c->OnStarted(); });
        }
    }
    starting.clear();
}

void FrameLoop::RunFrame(float frameSeconds) {
    TimeState& time = Time::State();
    // Outside lockstep a negative duration counts as 0 and a 1 s stall as 1/3 s. The time scale is
    // applied after the clamp, so at scale 2 that stall still gives a scaled delta of 2/3 s.
    float seconds = lockstep ? time.fixedDeltaSeconds : std::clamp(frameSeconds, 0.0f, MaxFrameSeconds);
    time.unscaledDeltaSeconds = seconds;
    time.deltaSeconds = seconds * time.timeScale;
    inFrame = true;

    // The size is re-read on each pass, so a system added during a phase already takes part in it.
    for (std::size_t i = 0; i < systems.size(); ++i) {
        if (IFrameSystem* system = systems[i]) {
            bool keepGoing = true;
            Shield("PollInput", nullptr, [&] { keepGoing = system->PollInput(); });
            if (!keepGoing) {
                quitRequested = true;
            }
        }
    }

    RunPhysicsSteps();

    // Starts come right before OnFrame, so a component started here can get its first OnFrame in
    // this frame, but its first OnPhysicsStep in the next one at the earliest.
    RunStarts();
    Walk(CallbackFrame, "OnFrame", [](Component& c) { c.OnFrame(); });

    AdvanceRoutines(RoutinePhase::Frame);
    Shield("advancing scene loads", nullptr, [] { SceneManager::AdvanceOperations(); });

    for (std::size_t i = 0; i < systems.size(); ++i) {
        if (IFrameSystem* system = systems[i]) {
            Shield("BeforeLateFrame", nullptr, [&] { system->BeforeLateFrame(); });
        }
    }
    Walk(CallbackLateFrame, "OnLateFrame", [](Component& c) { c.OnLateFrame(); });

    for (std::size_t i = 0; i < systems.size(); ++i) {
        if (IFrameSystem* system = systems[i]) {
            Shield("BeforeRender", nullptr, [&] { system->BeforeRender(); });
        }
    }
    if (!headless) {
        for (std::size_t i = 0; i < systems.size(); ++i) {
            if (IFrameSystem* system = systems[i]) {
                Shield("Render", nullptr, [&] { system->Render(); });
            }
        }
    }

    RunDestruction();
    for (std::size_t i = 0; i < systems.size(); ++i) {
        if (IFrameSystem* system = systems[i]) {
            Shield("EndFrame", nullptr, [&] { system->EndFrame(); });
        }
    }
    std::erase(systems, nullptr);
    inFrame = false;

    // The loop moves the clocks only after the last callback, so during a frame they still show
    // the time at its start.
    time.gameTimeSeconds += time.deltaSeconds;
    time.timeSinceSceneLoadSeconds += time.deltaSeconds;
    time.unscaledTimeSeconds += seconds;
    time.realTimeSeconds += seconds;
    ++time.frameCount;
}

void FrameLoop::RunDestruction() {
    Runtime::Current().FinishDestruction();
    Compact();
}

void FrameLoop::Compact() {
    if (removedTicking > 0) {
        std::erase(ticking, nullptr);
        // Erasing shifts later entries down: from A, null, B the component B moves from slot 2 to
        // slot 1. Without the renumbering, Untrack would later null another component's entry.
        for (std::size_t i = 0; i < ticking.size(); ++i) {
            ticking[i]->listSlot = static_cast<int>(i);
        }
        removedTicking = 0;
    }
    if (removedWithRoutines > 0) {
        std::erase(withRoutines, nullptr);
        for (std::size_t i = 0; i < withRoutines.size(); ++i) {
            withRoutines[i]->routineSlot = static_cast<int>(i);
        }
        removedWithRoutines = 0;
    }
}

void FrameLoop::NotifyAll(std::uint32_t callback, const std::function<void(Component&)>& call) {
    for (auto& component : SceneManager::FindObjectsOfType<Component>(true)) {
        // Looked up again before each call, as an earlier callback may have destroyed the
        // component. Unlike Walk, this does not require it to be activated or started.
        Component* c = component.TryGet();
        if (c != nullptr && c->created && !c->IsDestroyed() && (c->callbacks & callback) != 0) {
            call(*c);
        }
    }
}

void FrameLoop::NotifyAppPaused(bool paused) {
    NotifyAll(CallbackAppPaused, [paused](Component& c) { Shield("OnAppPaused", &c, [&] { c.OnAppPaused(paused); }); });
}

void FrameLoop::NotifyAppQuit() {
    NotifyAll(CallbackAppQuit, [](Component& c) { Shield("OnAppQuit", &c, [&] { c.OnAppQuit(); }); });
}

} // namespace Engine
