/*
 * Builds a list of input events, each stamped with the frame or time at which it falls due, and
 * hands them over once the clock reaches them. AtFrame and AtSeconds set a current moment, which
 * Add copies into each new step, so a run of calls can share one moment. The last mouse position
 * is remembered too, for clicks and wheel turns given without one. TakeDue removes what it hands
 * out, so each step is delivered once.
 */
#include "Engine/Input/ScriptedInput.h"

#include <algorithm>

namespace Engine {

namespace {

// Frame times add up 1/60 at a time, so 0.1 s may arrive as 0.0999999.
constexpr double TimeSlack = 1e-6;

} // namespace

ScriptedInput& ScriptedInput::AtFrame(std::uint64_t frame) {
    moment.byFrame = true;
    moment.frame = frame;
    return *this;
}

ScriptedInput& ScriptedInput::AtSeconds(double seconds) {
    moment.byFrame = false;
    moment.seconds = seconds;
    return *this;
}

// The copied moment stays current afterwards. Before the first AtFrame or AtSeconds it is frame 0.
ScriptedInput& ScriptedInput::Add(InputEvent event) {
    Step step = moment;
    step.event = std::move(event);
    steps.push_back(std::move(step));
    return *this;
}

ScriptedInput& ScriptedInput::Press(Key key) {
    return Add(InputEvent::KeyPress(key));
}

ScriptedInput& ScriptedInput::Release(Key key) {
    return Add(InputEvent::KeyRelease(key));
}

// Adds two steps with the same moment, so one TakeDue call delivers the move and then the press.
ScriptedInput& ScriptedInput::Press(MouseButton button, Vec2 at) {
    MovePointer(at);
    return Add(InputEvent::MousePress(button, at));
}

ScriptedInput& ScriptedInput::Release(MouseButton button, Vec2 at) {
    MovePointer(at);
    return Add(InputEvent::MouseRelease(button, at));
}

ScriptedInput& ScriptedInput::Press(MouseButton button) {
    return Add(InputEvent::MousePress(button, pointer));
}

ScriptedInput& ScriptedInput::Release(MouseButton button) {
    return Add(InputEvent::MouseRelease(button, pointer));
}

ScriptedInput& ScriptedInput::MovePointer(Vec2 to) {
    pointer = to;
    return Add(InputEvent::PointerMoved(to));
}

ScriptedInput& ScriptedInput::TurnWheel(Vec2 notches) {
    return Add(InputEvent::WheelTurned(pointer, notches));
}

// Touches carry their own position and leave the remembered pointer alone, so a later
// Press(button) still lands where the mouse last was.
ScriptedInput& ScriptedInput::TouchDown(std::int64_t id, Vec2 at) {
    return Add(InputEvent::TouchPress(id, at));
}

ScriptedInput& ScriptedInput::TouchMove(std::int64_t id, Vec2 to) {
    return Add(InputEvent::TouchMoved(id, to));
}

ScriptedInput& ScriptedInput::TouchUp(std::int64_t id, Vec2 at) {
    return Add(InputEvent::TouchRelease(id, at));
}

ScriptedInput& ScriptedInput::Type(std::string utf8) {
    return Add(InputEvent::Typed(std::move(utf8)));
}

ScriptedInput& ScriptedInput::Quit() {
    return Add(InputEvent::Of(InputEvent::Type::Quit));
}

ScriptedInput& ScriptedInput::Pause() {
    return Add(InputEvent::Of(InputEvent::Type::Paused));
}

ScriptedInput& ScriptedInput::Resume() {
    return Add(InputEvent::Of(InputEvent::Type::Resumed));
}

// Appends to `out` without clearing it. Steps whose moment has already passed count as due, so a
// skipped frame loses nothing.
void ScriptedInput::TakeDue(std::uint64_t frame, double seconds, std::vector<InputEvent>& out) {
    auto due = [&](const Step& step) {
        return step.byFrame ? step.frame <= frame : step.seconds <= seconds + TimeSlack;
    };
    // Goes by script order even when moments are out of order: if steps at 0.5 s and then 0.1 s
    // are both due, the 0.5 s one comes first.
    for (Step& step : steps) {
        if (due(step)) {
            out.push_back(std::move(step.event));
        }
    }
    // `due` reads only the moment of a step, so it still gives the same answer after the event has
    // been moved out.
    steps.erase(std::remove_if(steps.begin(), steps.end(), due), steps.end());
}

} // namespace Engine
