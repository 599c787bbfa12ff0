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
        if (jobs->sceneRoutines) {
            jobs->sceneRoutines->Stop(previous);
        } else {
            Engine::RoutineHost::Global().Stop(previous);
        }
    }
}

void RoutineJobs::RestartJob(Engine::Routine routine, Engine::RoutineHandle& held, bool global) {
    StopJob(held, global);
    held = StartJob(std::move(routine), global);
}

Engine::Ref<RoutineJobs> RoutineJobs::LocalInstance() {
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
    if (global) {
        Engine::SceneManager::DontDestroyOnLoad(object);
        globalInstance = jobs;
    } else {
        jobs->sceneRoutines = std::make_shared<Engine::RoutineHost>();
        localInstance = jobs;
    }
    return *jobs;
}

Engine::RoutineHandle RoutineJobs::StartOnHost(Engine::Routine routine) {
    if (!sceneRoutines) {
        return Engine::RoutineHost::Global().Start(std::move(routine));
    }
    auto host = sceneRoutines;
    return host->Start(std::move(routine));
}

void RoutineJobs::Advance(Engine::RoutinePhase phase) {
    if (auto host = sceneRoutines) {
        host->Advance(phase);
    }
}

void RoutineJobs::OnPhysicsStep() {
    Advance(Engine::RoutinePhase::PhysicsStep);
}

void RoutineJobs::OnFrame() {
    Advance(Engine::RoutinePhase::Frame);
}

void RoutineJobs::OnDestroyed() {
    // The scene's routines end with it, while the objects they refer to still exist.
    if (sceneRoutines) {
        sceneRoutines->StopAll();
    }
}

} // namespace Ovreline::Tools
