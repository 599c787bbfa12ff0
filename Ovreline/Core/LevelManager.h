#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/Routine.h"
#include "Engine/Scene/Scene.h"
#include "Ovreline/Tools/Subscribers.h"

#include <functional>
#include <string>

namespace Ovreline::Core {

/// Loads one scene at a time by name, as a routine on the global routine host, so a load outlives the scene
/// that asked for it. With a loading scene set, a load goes through it: the loading scene is added, the current
/// scene unloaded (BeforeLevelUnload, then OnLevelUnloaded), the target added and shown loading for at least the
/// minimum time (BeforeLevelLoad), the loading scene unloaded, the target made active (OnLevelLoaded). Without a
/// loading scene, or from inside it, the target replaces every scene directly and no unload event is raised.
/// A subscriber that throws ends that load where it stands; the next request is accepted again. Main thread only.
class LevelManager {
public:
    /// Receives the load's progress, 0 to 1, once per frame while it runs.
    using ProgressCallback = std::function<void(float)>;

    /// The target scene's name, before it starts loading.
    static inline Tools::Subscribers<const std::string&> BeforeLevelLoad;
    /// The newly loaded scene, once it is the active scene.
    static inline Tools::Subscribers<Engine::Scene&> OnLevelLoaded;
    /// The unloaded scene's name, once its objects are gone.
    static inline Tools::Subscribers<const std::string&> OnLevelUnloaded;
    /// The scene about to be unloaded, while its objects still live.
    static inline Tools::Subscribers<Engine::Scene&> BeforeLevelUnload;

    /// Starts loading the registered scene `levelName`; false when refused: a load is already under way
    /// (warning) or no scene of that name is registered (error). A negative `minimumLoadingTime` takes the
    /// configured default. The minimum time is counted in scaled seconds, in unscaled seconds while the time
    /// scale is 0, so a paused game still finishes its load.
    static bool LoadLevelAsync(const std::string& levelName, ProgressCallback progress = {},
                               float minimumLoadingTime = -1);
    /// Loads the active scene again by its name.
    static bool ReloadActiveScene(ProgressCallback progress = {}, float minLoadingTime = -1);
    /// The engine's active scene (empty when none).
    static Engine::Ref<Engine::Scene> ActiveScene();

    /// The scene shown while others load; "" for none (loads then replace the scene directly, as they do with an
    /// unregistered loading scene, which is reported as an error).
    static void SetLoadingScene(std::string name);
    static const std::string& GetLoadingScene();
    /// True from the start of a load to its end, however it ends.
    static bool IsLoading();

private:
    class LoadingFlag;

    static float DefaultMinimumLoadingTime();
    static Engine::Routine DoLoadLevelAsync(std::string targetLevelName, float fakeLoadingTime,
                                            ProgressCallback progress);
    static Engine::Routine LoadLoadingScene(std::string name);
    static Engine::Routine UnloadLevelRoutine(Engine::Ref<Engine::Scene> scene);
    /// Adds the target on top of `loadingSceneToUnload` and then unloads that; replaces every scene when "".
    static Engine::Routine LoadLevelRoutine(std::string targetLevelName, float fakeLoadingTime,
                                            ProgressCallback progress, std::string loadingSceneToUnload);
};

} // namespace Ovreline::Core
