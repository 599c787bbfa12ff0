#pragma once

// Engine-internal: the state of one running engine, shared by the loop, the scene manager and resources.

#include "Engine/Core/CallbackList.h"
#include "Engine/Data/DataAsset.h"
#include "Engine/Loop/FrameLoop.h"
#include "Engine/Scene/AsyncOperation.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneManager.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct SceneOperation {
    enum class Kind { Load, Unload };
    Kind kind = Kind::Load;
    SceneDefinition definition; // for a load
    LoadMode mode = LoadMode::Single;
    Ref<Scene> target; // for an unload
    std::shared_ptr<AsyncOperation> operation;
    int frames = 0;
};

struct RuntimeState {
    FrameLoop loop; // first: outlives everything below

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

    std::vector<std::shared_ptr<Object>> destroyQueue;
    std::vector<std::shared_ptr<Object>> released; // destroyed objects whose memory goes at the end of the frame

    std::map<std::string, std::shared_ptr<DataAsset>, std::less<>> assets;
};

} // namespace Engine
