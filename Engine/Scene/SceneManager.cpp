/*
 * Queues scene loads and unloads in the current SceneState and carries them out one at a time from
 * AdvanceOperations, while LoadSceneNow takes the same BuildNow path at once. Definitions live
 * apart in a process-wide registry and are copied before a build. Callbacks raised along the way
 * can load, unload or create, so loops that destroy or visit run over copies of the lists. The
 * kept scene sits outside the scene list, so a single load passes it by.
 */
#include "Engine/Scene/SceneManager.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ObjectDestruction.h"
#include "Engine/Core/Time.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/SceneState.h"
#include "Engine/Scene/Template.h"

#include <algorithm>
#include <fmt/format.h>

namespace Engine {

namespace {

// A load reports progress for this many frames; its last frame builds the scene.
constexpr int LoadFrames = 3;

struct Registry {
    std::vector<SceneDefinition> definitions;
    std::string startupScene;
};

// A function-local static is built on first use, so registering also works from another file's
// static initialisers.
Registry& Registered() {
    static Registry registry;
    return registry;
}

SceneState& State() {
    return SceneState::Current();
}

std::shared_ptr<AsyncOperation> DoneOperation() {
    auto operation = std::make_shared<AsyncOperation>();
    operation->Complete();
    return operation;
}

// The new scene is stored before the callbacks run, so a callback asking for the active scene
// already gets the new one. Setting the same scene again raises nothing and leaves the load timer
// alone.
void SetActive(SceneState& state, Scene* scene) {
    if (state.activeScene == scene) {
        return;
    }
    Ref<Scene> previous(state.activeScene);
    state.activeScene = scene;
    Time::State().timeSinceSceneLoadSeconds = 0;
    state.activeSceneChanged.Invoke("an active-scene-changed callback", previous, Ref<Scene>(scene));
}

} // namespace

// Destroys what the scenes hold without the unload path: the scene list stays as it is, and no
// scene-unloaded or active-scene callback is raised.
void SceneState::End() {
    auto all = scenes;
    if (keptScene != nullptr) {
        all.push_back(keptScene);
    }
    for (auto& scene : all) {
        ObjectDestruction::Mark(*scene);
        // Opened per scene, so that each scene's roots leave its list together at the end of the
        // iteration, while the copied list still holds the scene.
        SceneObject::DetachBatch batch;
        for (auto& root : scene->GetRootObjects()) {
            DestroyImmediate(root);
        }
    }
}

std::vector<std::shared_ptr<Scene>> SceneManager::ScenesWithKept() {
    SceneState& state = State();
    auto scenes = state.scenes;
    if (state.keptScene != nullptr) {
        scenes.push_back(state.keptScene);
    }
    return scenes;
}

// The scene is marked and its routines stopped before its objects are destroyed, so destruction
// callbacks already see it as not loaded. Only then does it leave the list and is its unloading
// announced.
void SceneManager::UnloadNow(Scene& scene) {
    SceneState& state = State();
    // The list may hold the last other owner. This reference keeps the scene alive past the erase
    // below, through the callbacks and on to the frame's end.
    auto keep = std::static_pointer_cast<Scene>(ObjectDestruction::Strong(scene));
    ObjectDestruction::Mark(scene);
    ObjectDestruction::Claim(scene);
    scene.loaded = false;
    scene.routines.StopAll();
    // Destroying a root edits scene.roots, so the loop needs its own copy; the copy also keeps the
    // roots alive until the batch has closed.
    auto roots = scene.roots;
    {
        SceneObject::DetachBatch batch;
        for (auto& root : roots) {
            DestroyImmediate(*root);
        }
    }
    std::erase(state.scenes, keep);
    if (state.activeScene == &scene) {
        // The scene has left the list by now, so front() cannot pick it again. With A and B loaded
        // and A active, unloading A makes B active; unloading B as well leaves none.
        SetActive(state, state.scenes.empty() ? nullptr : state.scenes.front().get());
    }
    state.sceneUnloaded.Invoke("a scene-unloaded callback", Ref<Scene>(keep));
    Runtime::Current().ReleaseAtFrameEnd(keep);
}

Scene& SceneManager::BuildNow(const SceneDefinition& definition, LoadMode mode) {
    SceneState& state = State();
    if (mode == LoadMode::Single) {
        // UnloadNow erases from the scene list. Each unload can also pass the active role on: with
        // A, B and C loaded and A active, the changes are A to B, B to C, C to none, then none to
        // the new scene, so listeners can hear of four changes in one load.
        auto loaded = state.scenes;
        for (auto& scene : loaded) {
            UnloadNow(*scene);
        }
    }
    auto scene = Object::Create<Scene>(definition.name, definition.path);
    // Listed and, where due, active before the builder runs, so the builder can find its own
    // scene. It does not count as loaded until the build is over, and SetActiveScene refuses it
    // until then.
    state.scenes.push_back(scene);
    if (mode == LoadMode::Single || state.activeScene == nullptr) {
        SetActive(state, scene.get());
    }
    // A builder may itself load a scene at once. Saving and restoring the target lets the outer
    // build go on in its own scene after the inner one ends.
    Scene* previousTarget = state.buildingScene;
    state.buildingScene = scene.get();
    {
        BuildScope scope; // creation callbacks once the whole scene exists, still landing in this scene
        Shield("the builder of scene '" + definition.name + "'", nullptr, [&] { definition.build(*scene); });
    }
    state.buildingScene = previousTarget;
    scene->loaded = true;
    state.sceneLoaded.Invoke("a scene-loaded callback", Ref<Scene>(scene), mode);
    return *scene;
}

void SceneManager::Register(SceneDefinition definition) {
    auto& definitions = Registered().definitions;
    // The name alone is the key. Two names may share a path, and a lookup by that path then finds
    // the one registered first. A replacement keeps its place in the order.
    auto at = std::find_if(definitions.begin(), definitions.end(),
                           [&](const SceneDefinition& d) { return d.name == definition.name; });
    if (at != definitions.end()) {
        *at = std::move(definition);
    } else {
        definitions.push_back(std::move(definition));
    }
}

void SceneManager::Register(std::string name, std::string path, SceneBuilder build) {
    Register(SceneDefinition{std::move(name), std::move(path), std::move(build)});
}

// The pointer leads into the registry's vector, so a later Register can overwrite its target or
// leave it dangling; copy the definition to keep it. The check for an empty path stops "" from
// matching a scene registered without one.
const SceneDefinition* SceneManager::FindDefinition(std::string_view nameOrPath) {
    for (const auto& definition : Registered().definitions) {
        if (definition.name == nameOrPath || (!definition.path.empty() && definition.path == nameOrPath)) {
            return &definition;
        }
    }
    return nullptr;
}

void SceneManager::SetStartupScene(std::string name) {
    Registered().startupScene = std::move(name);
}

const std::string& SceneManager::GetStartupScene() {
    return Registered().startupScene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(std::string_view nameOrPath, LoadMode mode) {
    const SceneDefinition* definition = FindDefinition(nameOrPath);
    if (definition == nullptr) {
        Log::Error(fmt::format("cannot load scene '{}': no scene of that name or path is registered", nameOrPath));
        return DoneOperation();
    }
    auto operation = std::make_shared<AsyncOperation>();
    // The operation takes its own copy of the definition, so registering the name again while it
    // waits does not change what gets built.
    State().sceneOperations.push_back(
        SceneOperation{SceneOperation::Kind::Load, *definition, mode, nullptr, operation, 0});
    return operation;
}

Ref<Scene> SceneManager::LoadSceneNow(std::string_view nameOrPath, LoadMode mode) {
    const SceneDefinition* definition = FindDefinition(nameOrPath);
    if (definition == nullptr) {
        throw EngineError(
            fmt::format("cannot load scene '{}': no scene of that name or path is registered", nameOrPath));
    }
    SceneDefinition copy = *definition; // the builder may register scenes
    return Ref<Scene>(&BuildNow(copy, mode));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadScene(std::string_view name) {
    Ref<Scene> scene = GetSceneByName(name);
    if (!scene) {
        Log::Warning(fmt::format("cannot unload scene '{}': no loaded scene has that name", name));
        return DoneOperation();
    }
    return UnloadScene(scene);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadScene(const Ref<Scene>& scene) {
    if (!scene || !scene->IsLoaded()) {
        Log::Warning("cannot unload a scene that is not loaded");
        return DoneOperation();
    }
    auto operation = std::make_shared<AsyncOperation>();
    State().sceneOperations.push_back(
        SceneOperation{SceneOperation::Kind::Unload, {}, LoadMode::Additive, scene, operation, 0});
    return operation;
}

// Nothing is built or unloaded here, and no scene-loaded callback is raised; only an active-scene
// change can be.
Ref<Scene> SceneManager::CreateScene(std::string name) {
    SceneState& state = State();
    auto scene = Object::Create<Scene>(std::move(name), std::string());
    scene->loaded = true;
    state.scenes.push_back(scene);
    if (state.activeScene == nullptr) {
        SetActive(state, scene.get());
    }
    return Ref<Scene>(scene);
}

// Works on the front operation only, so those behind it wait without counting frames. An unload is
// carried out on its first frame.
void SceneManager::AdvanceOperations() {
    SceneState& state = State();
    if (state.sceneOperations.empty()) {
        return;
    }
    SceneOperation& current = state.sceneOperations.front();
    ++current.frames;
    // With LoadFrames at 3, the first call reports 1/3, the second 2/3, and the third falls
    // through to the build.
    if (current.kind == SceneOperation::Kind::Load && current.frames < LoadFrames) {
        current.operation->SetProgress(static_cast<float>(current.frames) / LoadFrames);
        return;
    }
    // Taken out of the queue before it runs, because the build and its callbacks may queue further
    // operations, and pop_front ends the life of what current refers to.
    SceneOperation finished = std::move(current);
    state.sceneOperations.pop_front();
    if (finished.kind == SceneOperation::Kind::Load) {
        BuildNow(finished.definition, finished.mode);
    } else if (finished.target && finished.target->IsLoaded()) {
        // Something else, such as an immediate single load, may have unloaded the target since the
        // request; the operation then just completes.
        UnloadNow(*finished.target.Get());
    }
    finished.operation->Complete();
}

bool SceneManager::IsBusy() {
    return !State().sceneOperations.empty();
}

Ref<Scene> SceneManager::GetActiveScene() {
    return Ref<Scene>(State().activeScene);
}

bool SceneManager::SetActiveScene(const Ref<Scene>& scene) {
    // The kept scene counts as loaded, so it has to be ruled out by name here.
    if (!scene || !scene->IsLoaded() || scene.Get() == State().keptScene.get()) {
        return false;
    }
    SetActive(State(), scene.Get());
    return true;
}

Ref<Scene> SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& scene : State().scenes) {
        if (scene->GetName() == name) {
            return Ref<Scene>(scene);
        }
    }
    return {};
}

Ref<Scene> SceneManager::GetSceneByPath(std::string_view path) {
    for (const auto& scene : State().scenes) {
        // Scenes made at run time have an empty path, which "" would otherwise match.
        if (!scene->GetPath().empty() && scene->GetPath() == path) {
            return Ref<Scene>(scene);
        }
    }
    return {};
}

std::vector<Ref<Scene>> SceneManager::GetLoadedScenes() {
    std::vector<Ref<Scene>> result;
    for (const auto& scene : State().scenes) {
        result.emplace_back(scene);
    }
    return result;
}

Ref<Scene> SceneManager::GetKeptScene() {
    SceneState& state = State();
    if (state.keptScene == nullptr) {
        state.keptScene = Object::Create<Scene>("DontDestroyOnLoad", std::string());
        state.keptScene->loaded = true;
    }
    return Ref<Scene>(state.keptScene);
}

void SceneManager::DontDestroyOnLoad(Object& object) {
    SceneObject* target = dynamic_cast<SceneObject*>(&object);
    if (auto* component = dynamic_cast<Component*>(&object); component != nullptr && component->HasSceneObject()) {
        target = &component->GetSceneObject();
    }
    if (target == nullptr || target->IsDestroyed()) {
        return;
    }
    // A scene owns roots only, so keeping a child or a component keeps the whole hierarchy above
    // and around it.
    SceneObject& root = target->GetRoot();
    Scene* kept = GetKeptScene().Get();
    // Calling this again for a kept object does nothing.
    if (root.scene == kept || root.scene == nullptr) {
        return;
    }
    // The owning pointer is carried from one list to the other, so the hierarchy stays alive in
    // between. AddRoot then sets the new scene on all of it.
    std::shared_ptr<SceneObject> moved = root.scene->RemoveRoot(root);
    kept->AddRoot(std::move(moved));
}

// Both the scenes and each scene's roots are visited from copies, so a visitor may create or
// destroy objects without upsetting the loops.
void SceneManager::ForEachRoot(const std::function<void(SceneObject&)>& visit) {
    SceneState& state = State();
    auto scenes = state.scenes;
    if (state.keptScene != nullptr) {
        scenes.push_back(state.keptScene);
    }
    for (const auto& scene : scenes) {
        for (auto& root : scene->GetRootObjects()) {
            visit(*root);
        }
    }
}

std::vector<Ref<SceneObject>> SceneManager::FindAllWithTag(std::string_view tag) {
    std::vector<Ref<SceneObject>> found;
    std::function<void(SceneObject&)> walk = [&](SceneObject& object) {
        // An inactive object ends the walk for its whole subtree, since nothing below it can be
        // active in the hierarchy.
        if (!object.IsActiveInHierarchy() || object.IsDestroyed()) {
            return;
        }
        if (object.CompareTag(tag)) {
            found.emplace_back(object);
        }
        for (const auto& child : object.GetChildren()) {
            walk(*child);
        }
    };
    ForEachRoot(walk);
    return found;
}

Ref<SceneObject> SceneManager::FindWithTag(std::string_view tag) {
    auto all = FindAllWithTag(tag);
    return all.empty() ? Ref<SceneObject>() : all.front();
}

void SceneManager::ReleaseUnreferencedAssets() {}

CallbackList<Ref<Scene>, LoadMode>& SceneManager::SceneLoaded() {
    return State().sceneLoaded;
}

CallbackList<Ref<Scene>>& SceneManager::SceneUnloaded() {
    return State().sceneUnloaded;
}

CallbackList<Ref<Scene>, Ref<Scene>>& SceneManager::ActiveSceneChanged() {
    return State().activeSceneChanged;
}

} // namespace Engine
