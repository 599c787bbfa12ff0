#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Input/InputCodes.h"
#include "Engine/Input/InputEvent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// Input for tests and demos: events at given frames or times, fed to the platform's poll as if
/// a player made them. Build it with a moment, then what happens then:
///     script.AtSeconds(0.0).Press(MouseButton::Left).AtSeconds(0.1).Release(MouseButton::Left);
/// Frames count from 0 (the first frame's poll); seconds are unscaled time since start.
class ScriptedInput {
public:
    ScriptedInput& AtFrame(std::uint64_t frame);
    ScriptedInput& AtSeconds(double seconds);

    ScriptedInput& Press(Key key);
    ScriptedInput& Release(Key key);
    /// Moves the pointer there first, as a real click does.
    ScriptedInput& Press(MouseButton button, Vec2 at);
    ScriptedInput& Release(MouseButton button, Vec2 at);
    ScriptedInput& Press(MouseButton button);
    ScriptedInput& Release(MouseButton button);
    ScriptedInput& MovePointer(Vec2 to);
    /// Turns the wheel with the pointer where it is.
    ScriptedInput& TurnWheel(Vec2 notches);
    ScriptedInput& TouchDown(std::int64_t id, Vec2 at);
    ScriptedInput& TouchMove(std::int64_t id, Vec2 to);
    ScriptedInput& TouchUp(std::int64_t id, Vec2 at);
    ScriptedInput& Type(std::string utf8);
    ScriptedInput& Quit();
    /// The app goes to the background (a minimised window) and comes back, as the platform reports it.
    ScriptedInput& Pause();
    ScriptedInput& Resume();
    ScriptedInput& Add(InputEvent event);

    /// Moves the events due by `frame` or `seconds` to `out`, in the order they were scripted.
    void TakeDue(std::uint64_t frame, double seconds, std::vector<InputEvent>& out);
    bool Finished() const { return steps.empty(); }

private:
    struct Step {
        bool byFrame = true;
        std::uint64_t frame = 0;
        double seconds = 0;
        InputEvent event;
    };
    Step moment;
    Vec2 pointer;
    std::vector<Step> steps;
};

} // namespace Engine
