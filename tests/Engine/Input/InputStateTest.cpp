/*
 * Feeds made-up input events to InputState frame by frame and checks the buttons, axes, pointer
 * and text it reports. Events go in through Frame, and the state is read after it returns. Within
 * a test the frames build on each other, since keys and fingers stay down until an event releases
 * them.
 */
#include "Engine/Input/InputState.h"

#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Engine;
using Type = InputEvent::Type;

namespace {

// The order matters: events are applied between the start and the end of a frame. A frame without
// events is useful too, as it ends the edges and the typed text of the one before.
void Frame(InputState& input, const std::vector<InputEvent>& events) {
    input.BeginFrame();
    for (const InputEvent& e : events) {
        input.Apply(e);
    }
    input.EndFrame();
}

} // namespace

TEST(InputState, Fire1EdgesFromMouseAndTouchTable) {
    struct Step {
        const char* what;
        std::vector<InputEvent> events;
        bool down, held, up;
    };
    const Vec2 at{100, 200};
    // The steps share one InputState, so their order counts. Fire1 is held while the left button
    // or a finger is down, and its edges belong to the whole: a second source going down gives no
    // new press, and the first one lifting gives no release. A click inside one frame shows both
    // edges but is not held at its end. Losing the focus releases everything, so the finger lifted
    // afterwards gives no second release.
    const std::vector<Step> steps = {
        {"mouse pressed", {InputEvent::MousePress(MouseButton::Left, at)}, true, true, false},
        {"mouse held", {}, false, true, false},
        {"mouse released", {InputEvent::MouseRelease(MouseButton::Left, at)}, false, false, true},
        {"nothing", {}, false, false, false},
        {"right button is not Fire1", {InputEvent::MousePress(MouseButton::Right, at)}, false, false, false},
        {"touch down", {InputEvent::TouchPress(7, at)}, true, true, false},
        {"mouse pressed while touching", {InputEvent::MousePress(MouseButton::Left, at)}, false, true, false},
        {"touch up, mouse still down", {InputEvent::TouchRelease(7, at)}, false, true, false},
        {"mouse released", {InputEvent::MouseRelease(MouseButton::Left, at)}, false, false, true},
        {"click inside one frame",
         {InputEvent::MousePress(MouseButton::Left, at), InputEvent::MouseRelease(MouseButton::Left, at)},
         true,
         false,
         true},
        {"two fingers down", {InputEvent::TouchPress(1, at), InputEvent::TouchPress(2, at)}, true, true, false},
        {"one finger lifted", {InputEvent::TouchRelease(1, at)}, false, true, false},
        {"window loses focus", {InputEvent::Of(Type::FocusLost)}, false, false, true},
        {"the lost finger lifts later", {InputEvent::TouchRelease(2, at)}, false, false, false},
    };
    InputState input;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Frame(input, step.events);
        EXPECT_EQ(input.GetButtonDown("Fire1"), step.down);
        EXPECT_EQ(input.GetButton("Fire1"), step.held);
        EXPECT_EQ(input.GetButtonUp("Fire1"), step.up);
    }
}

TEST(InputState, AxesFromArrowsAndWasdTable) {
    struct Case {
        std::vector<Key> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel out: Left and D give -1 + 1 = 0. Two keys for the same direction do not
    // add up: Left and A stay at -1.
    const Case cases[] = {
        {{}, 0, 0},
        {{Key::Right}, 1, 0},
        {{Key::A}, -1, 0},
        {{Key::Left, Key::D}, 0, 0},
        {{Key::Left, Key::A}, -1, 0},
        {{Key::W}, 0, 1},
        {{Key::S, Key::Down, Key::D}, 1, -1},
        {{Key::Space, Key::Q}, 0, 0},
    };
    for (const Case& c : cases) {
        // A new state for each case, so no key stays down from the one before.
        InputState input;
        std::vector<InputEvent> events;
        for (Key k : c.held) {
            events.push_back(InputEvent::KeyPress(k));
        }
        Frame(input, events);
        EXPECT_EQ(input.GetAxis("Horizontal"), c.horizontal) << c.held.size();
        EXPECT_EQ(input.GetAxis("Vertical"), c.vertical) << c.held.size();
    }
}

TEST(InputState, CancelIsEscapeOrTheBackKey) {
    InputState input;
    Frame(input, {InputEvent::KeyPress(Key::Escape)});
    EXPECT_TRUE(input.GetButtonDown("Cancel"));
    Frame(input, {InputEvent::KeyPress(Key::Escape)}); // a repeated press is no new press
    EXPECT_FALSE(input.GetButtonDown("Cancel"));
    // Escape goes up and Back goes down in the same frame. The button is judged by its state at
    // the end of the frame, so changing keys gives no release.
    Frame(input, {InputEvent::KeyRelease(Key::Escape), InputEvent::KeyPress(Key::Back)});
    EXPECT_FALSE(input.GetButtonUp("Cancel")) << "the back key still holds it";
    EXPECT_TRUE(input.GetButton("Cancel"));
}

TEST(InputState, PointerFollowsTheMouseOrTheFirstTouch) {
    InputState input;
    Frame(input, {InputEvent::PointerMoved({10, 20})});
    EXPECT_EQ(input.PointerPosition(), Vec2(10, 20));
    Frame(input, {InputEvent::TouchPress(1, {300, 400}), InputEvent::TouchPress(2, {900, 50})});
    EXPECT_EQ(input.PointerPosition(), Vec2(300, 400));
    // The second finger moves first in the list, yet the pointer follows finger 1, because the
    // earliest touch leads and not the latest event.
    Frame(input, {InputEvent::TouchMoved(2, {800, 60}), InputEvent::TouchMoved(1, {310, 390})});
    EXPECT_EQ(input.PointerPosition(), Vec2(310, 390));
    EXPECT_EQ(input.Touches().size(), 2u);
    // The release still moves the pointer to where the finger was lifted. Only the next move of
    // finger 2 takes it over.
    Frame(input, {InputEvent::TouchRelease(1, {320, 380})});
    EXPECT_EQ(input.PointerPosition(), Vec2(320, 380));
    Frame(input, {InputEvent::TouchMoved(2, {700, 70})});
    EXPECT_EQ(input.PointerPosition(), Vec2(700, 70)) << "the remaining finger leads";
}

TEST(InputState, UnknownNamesReadAsUpAndWarnOnce) {
    Tests::LogCapture log;
    InputState input;
    Frame(input, {InputEvent::KeyPress(Key::Space)});
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    EXPECT_EQ(input.GetAxis("Throttle"), 0);
    // Three reads but two warnings: "Jump" is asked for twice and warns once, and "Throttle" adds
    // its own.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no input button is named \"Jump\""));

    // Space has been down since the first frame. The state is kept by key and not by button, so a
    // button bound later reads as held without a new press.
    input.Bindings().BindButton("Jump", {InputSource::Of(Key::Space)});
    Frame(input, {});
    EXPECT_TRUE(input.GetButton("Jump"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(InputState, TypedTextLastsOneFrame) {
    InputState input;
    // Pieces that arrive in the same frame are joined in their order.
    Frame(input, {InputEvent::Typed("Sky"), InputEvent::Typed("vora")});
    EXPECT_EQ(input.TypedText(), "Skyvora");
    Frame(input, {});
    EXPECT_EQ(input.TypedText(), "");
}
