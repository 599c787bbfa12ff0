/*
 * Starts and stops routines through two components made on demand, one per scene and one kept
 * across scenes, remembered in file-level references. Starting makes the chosen host if its
 * reference is empty or dead, while stopping only looks it up. The global flag given when stopping
 * must match the one given when starting, because it picks the host that is asked.
 */
#include "Ovreline/Tools/RoutineJobs.h"

#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/SceneObject.h"

#include <utility>

namespace Ovreline::Tools {

namespace {

Engine::Ref<RoutineJobs> localInstance;
Engine::Ref<RoutineJobs> globalInstance;

} // namespace

Engine::RoutineHandle RoutineJobs::StartJob(Engine::Routine routine, bool global) {
    return GetJobs(global).StartOnHost(std::move(routine));
}

void RoutineJobs::StopJob(const Engine::RoutineHandle& previous, bool global) {
    if (!previous) {
        return;
    }
    if (RoutineJobs* jobs = FindJobs(global)) {
        if (jobs->isGlobal) {
            Engine::RoutineHost::Global().Stop(previous);
        } else {
            jobs->StopRoutine(previous);
        }
    }
}

void RoutineJobs::RestartJob(Engine::Routine routine, Engine::RoutineHandle& held, bool global) {
    StopJob(held, global);
    // The handle changes only once StartJob returns, so during the new routine's first step it
    // still names the stopped one.
    held = StartJob(std::move(routine), global);
}

Engine::Ref<RoutineJobs> RoutineJobs::LocalInstance() {
    // A reference to a destroyed host is handed out as an empty one.
    return localInstance ? localInstance : Engine::Ref<RoutineJobs>();
}

RoutineJobs* RoutineJobs::FindJobs(bool global) {
    const auto& held = global ? globalInstance : localInstance;
    return held ? held.Get() : nullptr;
}

RoutineJobs& RoutineJobs::GetJobs(bool global) {
    if (RoutineJobs* jobs = FindJobs(global)) {
        return *jobs;
    }
    auto object = Engine::SceneObject::Create(global ? "InterpolatorHelper - Global" : "InterpolatorHelper - Scene");
    auto jobs = object->AddComponent<RoutineJobs>();
    // Set before the first StartOnHost, which chooses where routines run by it.
    jobs->isGlobal = global;
    if (global) {
        Engine::SceneManager::DontDestroyOnLoad(object);
        globalInstance = jobs;
    } else {
        localInstance = jobs;
    }
    return *jobs;
}

Engine::RoutineHandle RoutineJobs::StartOnHost(Engine::Routine routine) {
    return isGlobal ? Engine::RoutineHost::Global().Start(std::move(routine)) : StartRoutine(std::move(routine));
}

} // namespace Ovreline::Tools
