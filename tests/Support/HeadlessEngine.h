#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Scene/SceneObject.h"

#include <string>

namespace Tests {

/// A fresh engine for one test: no window, 1/60 s frames, an empty active scene (or the named registered one).
class HeadlessEngine {
public:
    explicit HeadlessEngine(const std::string& sceneName = {}) : driver(sceneName) {}

    void StepFrames(int count = 1) { driver.StepFrames(count); }
    void StepSeconds(double seconds) { driver.StepSeconds(seconds); }
    Engine::FrameLoop& Loop() { return driver.Loop(); }
    Engine::HeadlessDriver& Driver() { return driver; }

    /// A new scene object in the active scene (or under `parent`).
    Engine::Ref<Engine::SceneObject> Create(std::string name,
                                            const Engine::Ref<Engine::SceneObject>& parent = nullptr) {
        return Engine::SceneObject::Create(std::move(name), parent);
    }

private:
    Engine::HeadlessDriver driver;
};

} // namespace Tests
