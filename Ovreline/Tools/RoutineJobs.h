#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/Routine.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Scene/Component.h"

#include <memory>

namespace Ovreline::Tools {

/// Runs routines for code that is not a component itself, on one of two hosts made on first use: the scene
/// host, an object "InterpolatorHelper - Scene" of the active scene whose routines end when that scene unloads,
/// and the global host ("InterpolatorHelper - Global", kept across scene loads), which runs on the engine's
/// global routine host and so survives every scene change. Handles stay safe after their routine or host ended.
class RoutineJobs final : public Engine::Component {
public:
    /// Starts `routine` on the chosen host; its first step runs inside this call. Throws EngineError when a
    /// host must be made and no scene is active.
    static Engine::RoutineHandle StartJob(Engine::Routine routine, bool global = false);
    /// Stops the routine `previous` names; nothing for an empty handle or one whose host is gone.
    static void StopJob(const Engine::RoutineHandle& previous, bool global = false);
    /// Stops the routine `held` names, starts `routine` and stores its handle in `held`.
    static void RestartJob(Engine::Routine routine, Engine::RoutineHandle& held, bool global = false);
    /// The scene host now held, empty when there is none; makes nothing.
    static Engine::Ref<RoutineJobs> LocalInstance();

    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    static RoutineJobs& GetJobs(bool global);
    /// Missing hosts are not made: whatever they ran has ended with them.
    static RoutineJobs* FindJobs(bool global);
    Engine::RoutineHandle StartOnHost(Engine::Routine routine);
    void Advance(Engine::RoutinePhase phase);

    // Shared, so a step that unloads the host's own scene returns into a host that still exists.
    // Empty on the global host, which runs on Engine::RoutineHost::Global().
    std::shared_ptr<Engine::RoutineHost> sceneRoutines;
};

} // namespace Ovreline::Tools
