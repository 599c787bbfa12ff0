#include "Engine/Loop/Runtime.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Core/ObjectDestruction.h"
#include "Engine/Core/Time.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Loop/RuntimeState.h"
#include "Engine/Scene/SceneObject.h"

#include <fmt/format.h>

namespace Engine {

namespace {

Runtime* current = nullptr;
std::uint64_t runtimesMade = 0;

std::shared_ptr<Object> StrongOf(Object& object) {
    auto strong = ObjectDestruction::Strong(object);
    if (strong == nullptr) {
        throw EngineError(fmt::format("cannot destroy the {} '{}': it was not made through the engine",
                                      object.GetTypeName(), object.GetName()));
    }
    return strong;
}

} // namespace

Runtime::Runtime() {
    if (current != nullptr) {
        throw EngineError("an engine is already running: end it (or its HeadlessDriver) before making another");
    }
    Time::Reset();
    RoutineHost::Global().StopAll(); // routines of an earlier engine never reach this one
    state = std::make_unique<RuntimeState>();
    serial = ++runtimesMade;
    current = this;
}

Runtime::~Runtime() {
    // Everything still alive is destroyed with its callbacks, scene by scene, while the engine still answers.
    RuntimeState& s = *state;
    for (std::size_t i = 0; i < s.destroyQueue.size(); ++i) {
        ObjectDestruction::CarryOut(*s.destroyQueue[i]);
    }
    s.destroyQueue.clear();
    RoutineHost::Global().StopAll();
    auto scenes = s.scenes;
    if (s.keptScene != nullptr) {
        scenes.push_back(s.keptScene);
    }
    for (auto& scene : scenes) {
        ObjectDestruction::Mark(*scene);
        for (auto& root : scene->GetRootObjects()) {
            DestroyImmediate(root);
        }
    }
    for (std::size_t i = 0; i < s.destroyQueue.size(); ++i) {
        ObjectDestruction::CarryOut(*s.destroyQueue[i]);
    }
    s.destroyQueue.clear();
    s.released.clear();
    s.activeScene = nullptr;
    s.scenes.clear();
    s.keptScene.reset();
    s.assets.clear();
    current = nullptr; // what is still held elsewhere no longer reaches this engine
    state.reset();
    Time::Reset();
}

Runtime& Runtime::Current() {
    if (current == nullptr) {
        throw EngineError("no engine is running: make an Engine::HeadlessDriver (tests) or start the app first");
    }
    return *current;
}

Runtime* Runtime::TryCurrent() {
    return current;
}

FrameLoop& Runtime::Loop() {
    return state->loop;
}

void Destroy(Object& object) {
    if (object.IsDestroyed()) {
        return;
    }
    std::shared_ptr<Object> strong = StrongOf(object);
    ObjectDestruction::Mark(object);
    if (current == nullptr) {
        ObjectDestruction::CarryOut(object);
        return;
    }
    current->State().destroyQueue.push_back(std::move(strong));
}

void DestroyImmediate(Object& object) {
    if (ObjectDestruction::IsCarriedOut(object)) {
        return;
    }
    std::shared_ptr<Object> strong = StrongOf(object);
    ObjectDestruction::Mark(object);
    ObjectDestruction::CarryOut(object);
    if (current != nullptr) {
        current->State().released.push_back(std::move(strong));
    }
}

} // namespace Engine
