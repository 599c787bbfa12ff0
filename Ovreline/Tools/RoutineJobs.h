#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/Routine.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Scene/Component.h"

namespace Ovreline::Tools {

/// Runs routines for code that is not a component itself, on one of two hosts made on first use: the scene
/// host, an object "InterpolatorHelper - Scene" of the active scene whose routines end when that scene unloads,
/// and the global host ("InterpolatorHelper - Global", kept across scene loads), whose routines run on the
/// engine's global routine host and so survive every scene change. Handles stay safe after their routine or host
/// ended.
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

private:
    static RoutineJobs& GetJobs(bool global);
    /// Missing hosts are not made: whatever they ran has ended with them.
    static RoutineJobs* FindJobs(bool global);
    Engine::RoutineHandle StartOnHost(Engine::Routine routine);

    // The global host runs on Engine::RoutineHost::Global(); the scene host on its own component's routines.
    bool isGlobal = false;
};

} // namespace Ovreline::Tools
