#pragma once

#include "Engine/Core/Time.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiSystem.h"
#include "tests/Support/HeadlessEngine.h"

#include <memory>
#include <string>

namespace Tests {

/// A headless engine with one canvas over a 1280x720 screen (1920x1080 in reference units), driven by scripted
/// pointer input: each action runs the frames it takes.
class UiTestScreen {
public:
    UiTestScreen() : ui(engine.Ui()) {
        engine.Platform().SetScriptedInput(script);
        canvas = Engine::UiFactory::CreateCanvas("Canvas");
    }
    UiTestScreen(const UiTestScreen&) = delete;
    UiTestScreen& operator=(const UiTestScreen&) = delete;

    Engine::SceneObject& Root() { return canvas->GetSceneObject(); }

    /// The screen point at the middle of a rectangle.
    static Engine::Vec2 Center(const Engine::RectTransform& rect) { return rect.GetWorldRect().Center(); }
    template <class C>
    static Engine::Vec2 Center(const Engine::Ref<C>& component) {
        return Center(*Engine::RectTransform::Of(component->GetSceneObject()));
    }

    /// Events scripted now arrive in the next frame stepped.
    Engine::ScriptedInput& Now() { return script->AtFrame(Engine::Time::FrameCount()); }
    void Step(int frames = 1) { engine.StepFrames(frames); }

    void Click(Engine::Vec2 at) {
        Now().Press(Engine::MouseButton::Left, at);
        Step();
        Now().Release(Engine::MouseButton::Left, at);
        Step();
    }
    /// Presses at `from`, moves to `to` in `steps` frames, releases there.
    void Drag(Engine::Vec2 from, Engine::Vec2 to, int steps = 6) {
        Now().Press(Engine::MouseButton::Left, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            Now().MovePointer(Engine::Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        Now().Release(Engine::MouseButton::Left, to);
        Step();
    }
    void Type(std::string text) {
        Now().Type(std::move(text));
        Step();
    }
    void Key(Engine::Key key) {
        Now().Press(key);
        Step();
        Now().Release(key);
        Step();
    }

    HeadlessEngine engine;
    std::shared_ptr<Engine::ScriptedInput> script = std::make_shared<Engine::ScriptedInput>();
    Engine::UiSystem& ui;
    Engine::Ref<Engine::Canvas> canvas;
};

} // namespace Tests
