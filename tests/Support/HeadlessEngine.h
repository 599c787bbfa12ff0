#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/UiSystem.h"

#include <memory>
#include <string>

namespace Tests {

/// A fresh engine for one test: no window, 1/60 s frames, an empty active scene (or the named registered one),
/// the headless platform (scripted input, silent sound, the camera director and view checks) and the UI system
/// after it, as the game runs them.
class HeadlessEngine {
public:
    /// Other platform options give another back-end (offscreen, for screenshots) or a turned screen.
    explicit HeadlessEngine(const std::string& sceneName = {}, const Engine::PlatformOptions& options = {})
        : driver(sceneName), platform(Engine::Platform::Create(options)), ui(platform.get()) {
        driver.Loop().AddSystem(*platform);
        driver.Loop().AddSystem(ui);
    }
    ~HeadlessEngine() {
        driver.Loop().RemoveSystem(ui);
        driver.Loop().RemoveSystem(*platform);
    }
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    void StepFrames(int count = 1) { driver.StepFrames(count); }
    void StepSeconds(double seconds) { driver.StepSeconds(seconds); }
    Engine::FrameLoop& Loop() { return driver.Loop(); }
    Engine::HeadlessDriver& Driver() { return driver; }
    Engine::Platform& Platform() { return *platform; }
    Engine::UiSystem& Ui() { return ui; }

    /// A new scene object in the active scene (or under `parent`).
    Engine::Ref<Engine::SceneObject> Create(std::string name,
                                            const Engine::Ref<Engine::SceneObject>& parent = nullptr) {
        return Engine::SceneObject::Create(std::move(name), parent);
    }

private:
    Engine::HeadlessDriver driver;
    std::unique_ptr<Engine::Platform> platform;
    Engine::UiSystem ui;
};

} // namespace Tests
