#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/InputScript.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiPath.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tests {

/// Plays a screen as a player would, through the engine's scripted input: finds objects by a '/'-path of names
/// (the first active match), taps their centres, reads their labels. Each action runs the frames it takes. A
/// path that names nothing fails the test.
class ScreenDriver {
public:
    explicit ScreenDriver(HeadlessEngine& engine) : engine(engine) { engine.Platform().SetScriptedInput(script); }
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    /// Events scripted now arrive in the next frame stepped.
    Engine::ScriptedInput& Now() { return script->AtFrame(Engine::Time::FrameCount()); }
    void Step(int frames = 1) { engine.StepFrames(frames); }

    /// The screen point at the middle of a rectangle.
    static Engine::Vec2 Center(const Engine::RectTransform& rect) { return rect.GetWorldRect().Center(); }
    template <class C>
    static Engine::Vec2 Center(const Engine::Ref<C>& component) {
        return Center(*Engine::RectTransform::Of(component->GetSceneObject()));
    }

    Engine::Ref<Engine::SceneObject> Find(std::string_view path) const {
        auto found = Engine::UiPath::Find(path);
        if (!found) {
            ADD_FAILURE() << "no object at " << path;
        }
        return found;
    }
    bool Exists(std::string_view path) const { return static_cast<bool>(Engine::UiPath::Find(path)); }
    /// Shown: active in its hierarchy.
    bool Shows(std::string_view path) const {
        auto found = Find(path);
        return found && Engine::UiPath::IsShown(*found);
    }
    /// The label's text, shown or not.
    std::string Text(std::string_view path) const {
        auto found = Find(path);
        if (!found) {
            return {};
        }
        auto text = Engine::UiPath::Text(*found);
        if (!text) {
            ADD_FAILURE() << "no label at " << path;
        }
        return text.value_or("");
    }

    /// A tap on the middle of the object; a hidden one fails the test.
    void Click(std::string_view path) {
        auto found = Find(path);
        if (!found) {
            return;
        }
        if (!Engine::UiPath::IsShown(*found)) {
            ADD_FAILURE() << path << " is hidden";
            return;
        }
        Click(*Engine::UiPath::Centre(*found));
    }
    void Click(Engine::Vec2 at) {
        Engine::InputScript::ScriptTap(*script, Engine::Time::FrameCount(), at);
        Step(2);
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
    /// Puts the pointer down at (u, v) of the object's rectangle (from its bottom-left) and holds it there.
    void Press(std::string_view path, Engine::Vec2 fraction) {
        if (auto at = PointOn(path, fraction)) {
            Now().Press(Engine::MouseButton::Left, *at);
            held = *at;
            Step();
        }
    }
    /// Takes the held pointer to (u, v) of the object's rectangle.
    void Move(std::string_view path, Engine::Vec2 fraction) {
        if (auto at = PointOn(path, fraction)) {
            Now().MovePointer(*at);
            held = *at;
            Step();
        }
    }
    /// Lifts the held pointer where it is.
    void Release() {
        Now().Release(Engine::MouseButton::Left, held);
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

    std::optional<Engine::Vec2> PointOn(std::string_view path, Engine::Vec2 fraction) const {
        auto found = Find(path);
        if (!found) {
            return std::nullopt;
        }
        if (!Engine::UiPath::IsShown(*found)) {
            ADD_FAILURE() << path << " is hidden";
            return std::nullopt;
        }
        return Engine::InputScript::PointOn(*found, fraction);
    }

    HeadlessEngine& engine;
    Engine::Vec2 held;
    std::shared_ptr<Engine::ScriptedInput> script = std::make_shared<Engine::ScriptedInput>();
};

} // namespace Tests
