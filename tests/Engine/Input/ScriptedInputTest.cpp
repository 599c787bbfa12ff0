/*
 * Feeds scripted pointer, touch, key and quit events through a headless platform and checks at
 * which poll they reach Input. A script is one chain of calls, in which AtFrame or AtSeconds sets
 * the moment for the events named after it. Every Step polls first and only then moves the clock,
 * so the first poll belongs to frame 0 and second 0. Time is global, which is why ScriptedFrames
 * resets it at both ends of its life.
 */
#include "Engine/Input/ScriptedInput.h"

#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Platform.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Drives the headless platform's polls at 60 frames a second, as the frame loop does.
class ScriptedFrames {
public:
    ScriptedFrames() {
        Time::Reset();
        platform = Platform::Create({});
        // The script is still empty here; tests add their events to this same shared object before
        // the first Step.
        platform->SetScriptedInput(script);
    }
    ~ScriptedFrames() { Time::Reset(); }

    /// Polls one frame; false when the script asked to quit.
    bool Step() {
        bool open = platform->PollInput();
        TimeState& time = Time::State();
        // Frame count and seconds move together, so both kinds of moment can fall due: 0.1 s is
        // reached after six additions of 1/60, at frame 6.
        time.frameCount += 1;
        time.unscaledTimeSeconds += 1.0 / 60.0;
        return open;
    }

    std::shared_ptr<ScriptedInput> script = std::make_shared<ScriptedInput>();
    std::unique_ptr<Platform> platform;
};

} // namespace

TEST(ScriptedInput, EventsArriveAtTheirFrameOrTimeTable) {
    struct Case {
        const char* name;
        void (*script)(ScriptedInput&);
        int downFrame, upFrame; // -1: never
    };
    const Case cases[] = {
        {"click by frames",
         [](ScriptedInput& s) {
             s.AtFrame(2).Press(MouseButton::Left, {5, 5}).AtFrame(5).Release(MouseButton::Left);
         },
         2, 5},
        {"tap of 0.1 s from time 0",
         [](ScriptedInput& s) { s.AtSeconds(0).Press(MouseButton::Left).AtSeconds(0.1).Release(MouseButton::Left); }, 0,
         6},
        {"touch from 0.5 s to 0.75 s",
         [](ScriptedInput& s) {
             s.AtSeconds(0.5).TouchDown(1, {2, 2}).AtSeconds(0.75).TouchUp(1, {2, 2});
         },
         30, 45},
        {"press and release in one frame",
         [](ScriptedInput& s) { s.AtFrame(3).Press(MouseButton::Left).Release(MouseButton::Left); }, 3, 3},
        {"scripted out of order",
         [](ScriptedInput& s) { s.AtFrame(9).Release(MouseButton::Left).AtFrame(4).Press(MouseButton::Left); }, 4, 9},
        {"a key Fire1 does not listen to", [](ScriptedInput& s) { s.AtFrame(1).Press(Key::Space); }, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedFrames frames;
        c.script(*frames.script);
        int down = -1, up = -1;
        // Sixty frames are one second, which takes in the latest event of the table, 0.75 s or
        // frame 45.
        for (int frame = 0; frame < 60; ++frame) {
            frames.Step();
            // Down and up are read independently, because a press and release scripted for frame 3
            // must both show in that frame.
            if (Input::GetButtonDown("Fire1")) {
                down = frame;
            }
            if (Input::GetButtonUp("Fire1")) {
                up = frame;
            }
        }
        EXPECT_EQ(down, c.downFrame);
        EXPECT_EQ(up, c.upFrame);
        // Holds for the Space row too: an event is used up even when Fire1 does not react to it.
        EXPECT_TRUE(frames.script->Finished());
    }
}

TEST(ScriptedInput, MovesThePointerAndTypes) {
    ScriptedFrames frames;
    frames.script->AtFrame(0).MovePointer({640, 360}).AtFrame(1).Type("AB").Press(Key::Right);
    frames.Step();
    EXPECT_EQ(Input::PointerPosition(), Vec2(640, 360));
    frames.Step();
    EXPECT_EQ(Input::State().TypedText(), "AB");
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
}

TEST(ScriptedInput, QuitEndsThePoll) {
    ScriptedFrames frames;
    frames.script->AtFrame(2).Quit();
    EXPECT_TRUE(frames.Step());
    EXPECT_TRUE(frames.Step());
    EXPECT_FALSE(frames.Step());
}
