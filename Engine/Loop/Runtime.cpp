#include "Engine/Loop/Runtime.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Core/ObjectDestruction.h"
#include "Engine/Core/Time.h"
#include "Engine/Loop/FrameLoop.h"
#include "Engine/Loop/RoutineHost.h"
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
    loop = std::make_unique<FrameLoop>();
    serial = ++runtimesMade;
    current = this;
}

Runtime::~Runtime() {
    // Everything still alive is destroyed with its callbacks, scene by scene, while the engine still answers.
    for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
        ObjectDestruction::CarryOut(*destroyQueue[i]);
    }
    destroyQueue.clear();
    RoutineHost::Global().StopAll();
    for (auto at = states.rbegin(); at != states.rend(); ++at) {
        at->second->End();
    }
    for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
        ObjectDestruction::CarryOut(*destroyQueue[i]);
    }
    destroyQueue.clear();
    released.clear();
    while (!states.empty()) {
        states.pop_back();
    }
    current = nullptr; // what is still held elsewhere no longer reaches this engine
    loop.reset();
    Time::Reset();
}

void Runtime::FinishDestruction() {
    {
        SceneObject::DetachBatch batch;
        for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
            std::shared_ptr<Object> object = destroyQueue[i];
            ObjectDestruction::CarryOut(*object);
            released.push_back(std::move(object));
        }
    }
    destroyQueue.clear();
    // The memory goes here. Both lists keep their room: a frame that destroys many objects is often followed
    // by another, and letting a large list go makes the allocator sweep every small block freed before it.
    std::swap(releasing, released);
    releasing.clear();
}

void Runtime::ReleaseAtFrameEnd(std::shared_ptr<Object> object) {
    released.push_back(std::move(object));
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
    return *loop;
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
    current->destroyQueue.push_back(std::move(strong));
}

void DestroyImmediate(Object& object) {
    if (ObjectDestruction::IsCarriedOut(object)) {
        return;
    }
    std::shared_ptr<Object> strong = StrongOf(object);
    ObjectDestruction::Mark(object);
    ObjectDestruction::CarryOut(object);
    if (current != nullptr) {
        current->ReleaseAtFrameEnd(std::move(strong));
    }
}

} // namespace Engine
