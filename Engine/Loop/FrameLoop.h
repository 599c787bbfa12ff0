#pragma once

#include "Engine/Loop/IFrameSystem.h"
#include "Engine/Loop/RoutineHost.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace Engine {

class Component;

/// Runs one frame at a time, in this order:
/// 1. systems' PollInput;
/// 2. while the accumulator (filled with scaled time) holds a fixed step: components' OnPhysicsStep, systems'
///    FixedStep, then routines waiting for the physics step (global host, scene hosts, component hosts);
/// 3. OnStarted of components not yet started, then OnFrame;
/// 4. routines waiting for the frame, seconds or a condition, then scene loads and unloads advance;
/// 5. OnLateFrame;
/// 6. systems' BeforeRender, then their Render unless headless;
/// 7. deferred destruction (deactivation and destruction callbacks, then the memory), systems' EndFrame, and
///    the clocks advance.
/// Every call into game code is shielded: an exception is logged and the frame goes on. Only components whose
/// type overrides a per-frame callback are walked. Main thread only; owned by the Runtime.
class FrameLoop {
public:
    FrameLoop();
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    /// The loop of the running engine; throws EngineError when none runs.
    static FrameLoop& Current();

    /// Systems run in the order added. Adding one twice does nothing; removing is allowed inside a frame.
    void AddSystem(IFrameSystem& system);
    void RemoveSystem(IFrameSystem& system);

    /// Runs one frame that lasted `frameSeconds` of real time (unscaled; the time scale gives the scaled delta).
    /// Frames longer than MaxFrameSeconds count as that long, so a stall does not run a burst of physics steps.
    void RunFrame(float frameSeconds);
    static constexpr float MaxFrameSeconds = 1.0f / 3.0f;

    /// In lockstep every frame lasts one fixed step of unscaled time whatever its wall time, so a scripted run
    /// flies alike however fast the machine draws; off, late frames catch up with extra steps.
    void SetLockstep(bool value) { lockstep = value; }
    bool IsLockstep() const { return lockstep; }

    void SetHeadless(bool value) { headless = value; }
    bool IsHeadless() const { return headless; }
    /// True between the start and the end of RunFrame.
    bool IsInFrame() const { return inFrame; }
    /// Physics steps the last frame ran.
    int GetStepsLastFrame() const { return stepsLastFrame; }

    /// Asks the app to stop after the current frame (also set when a system's PollInput returns false).
    void RequestQuit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

    /// Calls OnAppPaused(paused) on every component of the loaded scenes.
    void NotifyAppPaused(bool paused);
    /// Calls OnAppQuit on every component of the loaded scenes.
    void NotifyAppQuit();

private:
    friend class Component;
    friend class SceneObject;

    void Track(Component& component);
    void Untrack(Component& component);
    void QueueStart(Component& component);
    void TrackRoutines(Component& component);
    void AdvanceRoutines(RoutinePhase phase);
    template <class F>
    void Walk(std::uint32_t callback, std::string_view name, F call);
    void NotifyAll(std::uint32_t callback, const std::function<void(Component&)>& call);
    void RunPhysicsSteps();
    void RunStarts();
    void RunDestruction();
    void Compact();

    std::vector<IFrameSystem*> systems;
    std::vector<Component*> ticking; // components whose type overrides a per-frame callback; null when removed
    std::size_t removedTicking = 0;
    std::vector<Component*> starting;
    std::vector<Component*> withRoutines; // null when removed
    std::size_t removedWithRoutines = 0;
    double accumulatorSeconds = 0;
    int stepsLastFrame = 0;
    bool headless = false;
    bool lockstep = false;
    bool inFrame = false;
    bool quitRequested = false;
};

} // namespace Engine
