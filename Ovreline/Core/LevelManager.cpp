/*
 * Carries out a scene load as a chain of coroutines and raises the level events along the way.
 * LoadLevelAsync checks the request and starts DoLoadLevelAsync, which picks the route: directly
 * to the target, or by adding the loading scene, unloading the current scene and then loading the
 * target. File-level state holds the loading scene's name and whether a load is under way; the
 * latter is tied to a LoadingFlag living in the routine's frame. Parameters are taken by value
 * because the frames outlive the calls that created them.
 */
#include "Ovreline/Core/LevelManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/SceneManager.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/OvrelConfiguration.h"
#include "Ovreline/Tools/RoutineJobs.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <memory>
#include <utility>

namespace Ovreline::Core {

namespace {

std::string loadingScene;
bool loadingInProgress = false;

// The scene a load just built: the last loaded one of that name.
Engine::Ref<Engine::Scene> LastLoaded(const std::string& name) {
    auto scenes = Engine::SceneManager::GetLoadedScenes();
    // Searches from the back, so when two loaded scenes share the name the newer one wins;
    // references to scenes that are gone are skipped.
    auto found = std::find_if(scenes.rbegin(), scenes.rend(),
                              [&](const auto& scene) { return scene && scene->GetName() == name; });
    return found == scenes.rend() ? Engine::Ref<Engine::Scene>() : *found;
}

// Shows progress once per frame, from the frame it starts in, until the load is done and the value reached 1.
// With a minimum time the value is the share of that time gone by (unscaled while the time scale is 0, so a
// paused game cannot hold the load forever); without one it is the engine's own progress.
Engine::Routine LoadingLoop(float fakeLoadingTime, LevelManager::ProgressCallback progress,
                            std::shared_ptr<Engine::AsyncOperation> operation) {
    double elapsed = 0;
    while (true) {
        float value = operation->GetProgress();
        if (fakeLoadingTime > 0) {
            elapsed += Engine::Time::TimeScale() > 0 ? Engine::Time::Delta() : Engine::Time::UnscaledDelta();
            // With a minimum of 2 seconds, 0.5 seconds gone by gives 0.25, and 3 seconds give 1.5,
            // which is capped to 1. The engine's own progress is not shown in this mode.
            value = static_cast<float>(std::min(elapsed / fakeLoadingTime, 1.0));
        }
        // Calling an empty std::function throws, and the callback is optional.
        if (progress) {
            progress(value);
        }
        co_await Engine::WaitForNextFrame{};
        // Tests the value shown before the wait, so the callback has received the final 1 by the
        // time the loop ends. If the minimum time runs out first, it keeps receiving 1 until the
        // operation is done.
        if (value >= 1 && operation->IsDone()) {
            co_return;
        }
    }
}

// Holding the shared pointer by value keeps the operation alive in this frame, which the condition
// refers to while it is polled.
Engine::Routine WaitFor(std::shared_ptr<Engine::AsyncOperation> operation) {
    co_await Engine::WaitUntil([&operation] { return operation->IsDone(); });
}

} // namespace

/// Set for as long as the load routine's frame lives, so every way out of a load clears it: the end, a throwing
/// subscriber, or the routine being stopped.
class LevelManager::LoadingFlag {
public:
    explicit LoadingFlag(std::string level) : levelName(std::move(level)) { loadingInProgress = true; }
    ~LoadingFlag() {
        loadingInProgress = false;
        if (!finished) {
            Engine::Log::Warning(fmt::format(
                "Loading level {} ended before it finished; the next load request is accepted.", levelName));
        }
    }
    // A copy's destructor would clear the shared flag while the load was still running.
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;

    void Finish() { finished = true; }

private:
    std::string levelName;
    bool finished = false;
};

bool LevelManager::LoadLevelAsync(const std::string& levelName, ProgressCallback progress, float minimumLoadingTime) {
    if (loadingInProgress) {
        Engine::Log::Warning("Attempting to load level " + levelName +
                             " while another is currently being loaded. Aborting this.");
        return false;
    }
    const Engine::SceneDefinition* target = Engine::SceneManager::FindDefinition(levelName);
    if (target == nullptr) {
        Engine::Log::Error(fmt::format("Cannot load level '{}': no scene of that name is registered.", levelName));
        return false;
    }
    // Runs before the finiteness check so that a default taken from the configuration is checked
    // as well.
    if (minimumLoadingTime < 0) {
        minimumLoadingTime = DefaultMinimumLoadingTime();
    }
    // An infinite minimum would hold the share of elapsed time at 0, and the loading loop would
    // never end.
    if (!std::isfinite(minimumLoadingTime)) {
        Engine::Log::Warning(fmt::format("Loading level {}: the minimum loading time {} is not a number of "
                                         "seconds; loading without one.",
                                         levelName, minimumLoadingTime));
        minimumLoadingTime = 0;
    }
    Tools::RoutineJobs::StartJob(DoLoadLevelAsync(target->name, minimumLoadingTime, std::move(progress)), true);
    return true;
}

bool LevelManager::ReloadActiveScene(ProgressCallback progress, float minLoadingTime) {
    auto active = ActiveScene();
    if (!active) {
        Engine::Log::Error("Cannot reload the active scene: no scene is active.");
        return false;
    }
    // Goes through the same checks, so it is also refused during another load or when the active
    // scene's name is not registered.
    return LoadLevelAsync(active->GetName(), std::move(progress), minLoadingTime);
}

Engine::Ref<Engine::Scene> LevelManager::ActiveScene() {
    return Engine::SceneManager::GetActiveScene();
}

void LevelManager::SetLoadingScene(std::string name) {
    loadingScene = std::move(name);
}

const std::string& LevelManager::GetLoadingScene() {
    return loadingScene;
}

bool LevelManager::IsLoading() {
    return loadingInProgress;
}

float LevelManager::DefaultMinimumLoadingTime() {
    // The game instance's configuration holds the default; before the game started, loads take no minimum time.
    auto instance = GameInstance::GetInstance();
    return instance && instance->GameInstanceConfiguration() != nullptr
               ? instance->GameInstanceConfiguration()->DefaultMinimumLoadingTime()
               : 0;
}

Engine::Routine LevelManager::DoLoadLevelAsync(std::string targetLevelName, float fakeLoadingTime,
                                               ProgressCallback progress) {
    // Declared first so that it outlives the steps below, including an exception thrown out of
    // them.
    LoadingFlag flag(targetLevelName);
    const Engine::Ref<Engine::Scene> current = ActiveScene();
    const std::string currentName = current ? current->GetName() : std::string();
    // Works on a copy, so a SetLoadingScene call during the load affects the next load and not the
    // scene this one has to unload.
    std::string via = loadingScene;
    if (!via.empty() && Engine::SceneManager::FindDefinition(via) == nullptr) {
        Engine::Log::Error(
            fmt::format("The loading scene '{}' is not registered; loading level {} directly.", via, targetLevelName));
        via.clear();
    }
    // If the loading scene is already the active one there is nothing to add, and the target
    // simply replaces it. The empty last argument selects that direct mode.
    if (via.empty() || currentName == via) {
        co_await LoadLevelRoutine(targetLevelName, fakeLoadingTime, std::move(progress), {});
    } else {
        co_await LoadLoadingScene(via);
        try {
            co_await UnloadLevelRoutine(current);
        } catch (...) {
            // The old scene stays: take the loading scene off it again, or the next load would stack a second one.
            if (current && current->IsLoaded()) {
                // The unload is started but not awaited, because co_await is not allowed inside a
                // catch handler. If the old scene is already gone, as when an OnLevelUnloaded
                // subscriber throws, the loading scene is kept.
                Engine::SceneManager::UnloadScene(via);
            }
            throw;
        }
        co_await LoadLevelRoutine(targetLevelName, fakeLoadingTime, std::move(progress), via);
    }
    // Reached only when no step threw and the routine was not stopped, so the flag's destructor
    // then stays silent.
    flag.Finish();
}

Engine::Routine LevelManager::LoadLoadingScene(std::string name) {
    co_await WaitFor(Engine::SceneManager::LoadScene(name, Engine::LoadMode::Additive));
    co_await Engine::WaitUntil([&name] {
        auto scene = Engine::SceneManager::GetSceneByName(name);
        return scene && scene->IsLoaded();
    });
}

Engine::Routine LevelManager::UnloadLevelRoutine(Engine::Ref<Engine::Scene> scene) {
    if (!scene) {
        co_return; // nothing was loaded
    }
    // Copied now because the scene can no longer be asked once it is unloaded, and OnLevelUnloaded
    // still needs the name.
    const std::string name = scene->GetName();
    BeforeLevelUnload.Invoke(*scene);
    // Checked again because a subscriber to the event above may have unloaded the scene itself.
    if (scene && scene->IsLoaded()) {
        co_await WaitFor(Engine::SceneManager::UnloadScene(scene));
    }
    OnLevelUnloaded.Invoke(name);
}

Engine::Routine LevelManager::LoadLevelRoutine(std::string targetLevelName, float fakeLoadingTime,
                                               ProgressCallback progress, std::string loadingSceneToUnload) {
    BeforeLevelLoad.Invoke(targetLevelName);
    const bool throughLoadingScene = !loadingSceneToUnload.empty();
    // Additive keeps the loading scene up while the target loads; Single would replace it too
    // early.
    auto operation = Engine::SceneManager::LoadScene(targetLevelName, throughLoadingScene ? Engine::LoadMode::Additive
                                                                                          : Engine::LoadMode::Single);
    co_await LoadingLoop(fakeLoadingTime, std::move(progress), operation);
    // Runs after the target has loaded, so assets it shares with the old scene are in use again
    // and are not released.
    Engine::SceneManager::ReleaseUnreferencedAssets();
    if (throughLoadingScene) {
        co_await WaitFor(Engine::SceneManager::UnloadScene(loadingSceneToUnload));
    }
    // Looked up only after the waits, since the scene could have been unloaded during them. In
    // that case OnLevelLoaded is not raised, yet the load still counts as finished.
    auto scene = LastLoaded(targetLevelName);
    if (!scene) {
        Engine::Log::Error(fmt::format("Level {} was loaded but is gone before it became active.", targetLevelName));
        co_return;
    }
    // Made active before the event, so a subscriber that asks for ActiveScene gets the scene it
    // was handed. The game instance boots the new world from this event.
    Engine::SceneManager::SetActiveScene(scene);
    OnLevelLoaded.Invoke(*scene);
}

} // namespace Ovreline::Core
