#pragma once

// Engine-internal: what the scene manager keeps for one running engine.

#include "Engine/Core/CallbackList.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Scene/AsyncOperation.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneManager.h"

#include <deque>
#include <memory>
#include <vector>

namespace Engine {

class Component;

struct SceneOperation {
    enum class Kind { Load, Unload };
    Kind kind = Kind::Load;
    SceneDefinition definition; // for a load
    LoadMode mode = LoadMode::Single;
    Ref<Scene> target; // for an unload
    std::shared_ptr<AsyncOperation> operation;
    int frames = 0;
};

struct SceneState : IRuntimeState {
    std::vector<std::shared_ptr<Scene>> scenes; // loaded, in load order
    std::shared_ptr<Scene> keptScene;
    Scene* activeScene = nullptr;
    Scene* buildingScene = nullptr; // where SceneObject::Create puts roots while a scene is built
    std::deque<SceneOperation> sceneOperations;
    CallbackList<Ref<Scene>, LoadMode> sceneLoaded;
    CallbackList<Ref<Scene>> sceneUnloaded;
    CallbackList<Ref<Scene>, Ref<Scene>> activeSceneChanged;

    int buildDepth = 0;
    std::vector<std::shared_ptr<Component>> awaitingCreation;

    /// Every scene's objects destroyed at once, the kept scene's too.
    void End() override;
    ~SceneState() override { activeScene = nullptr; }

    static SceneState& Current() { return Runtime::Current().StateOf<SceneState>(); }
};

} // namespace Engine
