#pragma once

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/AsyncOperation.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LoadMode {
    Single,  ///< replaces every loaded scene (objects kept with DontDestroyOnLoad stay)
    Additive ///< added to the loaded scenes; the active scene stays
};

/// Builds a scene's objects: SceneObject::Create and Instantiate inside it land in `scene`.
using SceneBuilder = std::function<void(Scene& scene)>;

struct SceneDefinition {
    std::string name; ///< "MainMenu"
    std::string path; ///< "Scenes/MainMenu.scene"
    SceneBuilder build;
};

/// Loads, unloads and tracks scenes. Registrations are process-wide (content registers its scenes once); the
/// loaded scenes belong to the running engine (a fresh set per HeadlessDriver). Main thread only.
///
/// A load runs over several frames at the frame loop's routine step: its progress climbs, then in its last
/// frame a single load unloads the other scenes (their objects' destruction callbacks run then), the scene is
/// built (creation callbacks after the whole scene exists), made active, and SceneLoaded is raised before the
/// operation completes. Loads and unloads run one after the other in request order.
class SceneManager {
public:
    /// Registers (or replaces) a scene by name and path.
    static void Register(SceneDefinition definition);
    static void Register(std::string name, std::string path, SceneBuilder build);
    /// The registered scene whose name or path this is; nullptr when none.
    static const SceneDefinition* FindDefinition(std::string_view nameOrPath);
    /// The scene the app boots ("" until set).
    static void SetStartupScene(std::string name);
    static const std::string& GetStartupScene();

    /// Starts loading a registered scene by name or path. An unknown scene logs an error and returns an
    /// operation that is already done.
    static std::shared_ptr<AsyncOperation> LoadScene(std::string_view nameOrPath, LoadMode mode = LoadMode::Single);
    /// Loads at once, inside this call (boot, tests). Throws EngineError for an unknown scene.
    static Ref<Scene> LoadSceneNow(std::string_view nameOrPath, LoadMode mode = LoadMode::Single);
    /// Unloads a loaded scene by name (or the given scene) over the next frame. An unknown scene logs a warning
    /// and returns a done operation.
    static std::shared_ptr<AsyncOperation> UnloadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadScene(const Ref<Scene>& scene);
    /// An empty scene made and loaded at once; it becomes active when none is.
    static Ref<Scene> CreateScene(std::string name);

    /// Empty when no scene is loaded.
    static Ref<Scene> GetActiveScene();
    /// Only a loaded scene can become active; false otherwise.
    static bool SetActiveScene(const Ref<Scene>& scene);
    static Ref<Scene> GetSceneByName(std::string_view name);
    static Ref<Scene> GetSceneByPath(std::string_view path);
    /// The loaded scenes in load order, without the kept-objects scene.
    static std::vector<Ref<Scene>> GetLoadedScenes();
    /// True while a load or unload is under way.
    static bool IsBusy();

    /// Moves the object's root (a scene object, or a component's object) into the kept-objects scene, which no
    /// load unloads. Plain objects (data-asset copies) are never unloaded anyway: nothing to do for them.
    static void DontDestroyOnLoad(Object& object);
    template <class T>
    static void DontDestroyOnLoad(const Ref<T>& object) {
        if (T* target = object.TryGet()) {
            DontDestroyOnLoad(static_cast<Object&>(*target));
        }
    }
    /// The scene holding the kept objects ("DontDestroyOnLoad"), made on first use.
    static Ref<Scene> GetKeptScene();

    /// Every live T in the loaded scenes (the kept scene last): scenes in load order, roots in order, each
    /// hierarchy depth first. Inactive objects only with `includeInactive`.
    template <class T>
    static std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) {
        std::vector<Ref<T>> found;
        ForEachRoot([&](SceneObject& root) {
            auto inRoot = root.GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), inRoot.begin(), inRoot.end());
        });
        return found;
    }
    template <class T>
    static Ref<T> FindObjectOfType(bool includeInactive = false) {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? Ref<T>() : all.front();
    }
    /// Active objects with that tag, in the same order.
    static std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);
    static Ref<SceneObject> FindWithTag(std::string_view tag);

    /// Releases assets nothing refers to. Authored data assets carry play progress, so they are kept: this is a
    /// hook for asset kinds that can be reloaded (textures, sounds).
    static void ReleaseUnreferencedAssets();

    static CallbackList<Ref<Scene>, LoadMode>& SceneLoaded();
    /// Raised after the scene's objects were destroyed; the scene is still reachable until the end of the frame.
    static CallbackList<Ref<Scene>>& SceneUnloaded();
    /// (previous, next)
    static CallbackList<Ref<Scene>, Ref<Scene>>& ActiveSceneChanged();

    /// For the frame loop: moves the current load or unload on by one frame.
    static void AdvanceOperations();
    /// For the frame loop: every loaded scene, then the scene of the objects kept across loads.
    static std::vector<std::shared_ptr<Scene>> ScenesWithKept();

private:
    static void UnloadNow(Scene& scene);
    static Scene& BuildNow(const SceneDefinition& definition, LoadMode mode);
    static void ForEachRoot(const std::function<void(SceneObject&)>& visit);
};

} // namespace Engine
