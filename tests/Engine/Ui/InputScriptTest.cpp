/*
 * Plays short input scripts against a headless screen and checks what the controls, the log and
 * the quit request show afterwards. Most tests parse the script from a string, then drive each
 * frame as RunDue with a frame number followed by Step, so the input goes in before the engine
 * advances. The frame number rises by one with each step, because a wait pushes the later lines
 * back by the frames it held. The load test goes through real files instead and reads the errors
 * kept on the script.
 */
#include "Engine/Ui/InputScript.h"

#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/Slider.h"
#include "tests/Engine/Ui/UiTestScreen.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace Engine;

namespace {

// Parse takes a stream, so a literal serves in place of a file. Unlike Load, which refuses the
// whole script, it leaves out a line it cannot read, logs it and keeps the rest.
InputScript Script(const char* text) {
    std::istringstream in(text);
    return InputScript::Parse(in);
}

} // namespace

// A held pointer, as a pilot holds the yoke: down at a point of the object's rectangle, moved, lifted.
TEST(InputScript, PressMoveAndReleaseHoldThePointerOnAnObjectUntilLifted) {
    Tests::LogCapture logs;
    Tests::UiTestScreen screen;
    auto slider = UiFactory::CreateSlider(screen.Root(), "Flap Lever", {80, 400}, SliderDirection::BottomToTop);
    // The two numbers closing a line are the point, as fractions across and up the rectangle; what
    // stands before them is the path, which may hold spaces.
    auto script = Script("0 press Flap Lever 0.5 0.5\n"
                         "3 move Flap Lever 0.5 0.99\n"
                         "6 release\n");
    bool heldAtTop = false;
    // Each check falls one frame after the line it looks at: the press at 0 is checked at 1 and
    // the move at 3 is checked at 4. The release at 6 still has frames 7 and 8 before the final
    // checks.
    for (int frame = 0; frame < 9; ++frame) {
        script.RunDue(screen.engine.Platform(), static_cast<std::uint64_t>(frame));
        screen.Step();
        if (frame == 1) {
            EXPECT_NEAR(slider->GetValue(), 0.5f, 0.02f) << "pressed in the middle";
            EXPECT_TRUE(slider->IsPressed());
        }
        if (frame == 4) {
            // Kept in a flag because the release ends the hold before the loop does. The value has
            // to be exactly 1 with the pointer at 0.99 of the height, so the slider must reach its
            // end a little below the top edge.
            heldAtTop = slider->IsPressed() && slider->GetValue() == 1;
        }
    }
    EXPECT_TRUE(heldAtTop) << "moved past the top while held";
    EXPECT_FALSE(slider->IsPressed()) << "released";
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST(InputScript, HeldPointerLinesThatCannotBePlayedAreLoggedAndSkipped) {
    Tests::LogCapture logs;
    Tests::UiTestScreen screen;
    UiFactory::CreateSlider(screen.Root(), "Lever", {80, 400}, SliderDirection::BottomToTop);
    auto script = Script("0 press Lever half\n" // not U V
                         "0 press Nowhere 0.5 0.5\n"
                         "0 move Lever 0.5 0.5\n" // nothing held
                         "0 release\n"
                         "0 press\n"); // no argument: left out when read
    // Reading drops only the press without an argument. The other four faults come out when the
    // lines are played, so those lines stay in the list.
    EXPECT_EQ(script.Commands().size(), 4u);
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
    script.RunDue(screen.engine.Platform(), 0);
    screen.Step();
    // One error from reading and four from playing: all four lines are due at frame 0, and a
    // failed line does not stop the next. The failed presses must leave nothing held, or the move
    // and the release would find a pointer and log nothing.
    EXPECT_EQ(logs.Count(LogLevel::Error), 5u);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "move without a press"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "release without a press"));
}

// A wait keeps the script in step with a screen that comes later than its author saw, and gives up in the end.
TEST(InputScript, AWaitHoldsTheScriptUntilItsControlTakesInputAndLaterFramesCountOnFromThere) {
    Tests::LogCapture logs;
    Tests::UiTestScreen screen;
    auto button = UiFactory::CreateButton(screen.Root(), "Next", "NEXT", ButtonStyle::Primary, {200, 80});
    button->SetInteractable(false);
    int clicks = 0;
    button->Clicked().Add([&] { ++clicks; });
    auto script = Script("2 wait Next\n"
                         "3 click Next\n"
                         "4 wait Nowhere\n"
                         "5 quit\n");
    int frame = 0;
    // One counter runs through all phases of the test, captured by reference, so the frame numbers
    // never jump or repeat between them.
    auto step = [&] {
        script.RunDue(screen.engine.Platform(), static_cast<std::uint64_t>(frame++));
        screen.Step();
    };
    for (int i = 0; i < 10; ++i) {
        step();
    }
    EXPECT_EQ(clicks, 0) << "held while the button takes no input";
    button->SetInteractable(true);
    step(); // the wait ends at frame 10, 8 frames late: the click is due one frame later
    EXPECT_EQ(script.Delay(), 8u);
    // Frame 11 plays the click (3 + 8) and frame 12 lets it arrive. The wait for Nowhere falls due
    // at frame 12 too (4 + 8).
    step();
    step();
    EXPECT_EQ(clicks, 1);

    // Bounded, so that a wait that never gave up fails the test instead of hanging it. The bound
    // allows WaitLimitFrames + 1 further frames, one more than the limit, for the quit that
    // follows the wait.
    for (std::uint64_t i = 0; i <= InputScript::WaitLimitFrames && !script.Finished(); ++i) {
        step();
    }
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Nowhere was not ready"));
    EXPECT_TRUE(script.Finished());
    // The quit stands behind the wait that timed out, so giving up has to let the script go on.
    EXPECT_TRUE(screen.engine.Loop().IsQuitRequested());
}

TEST(InputScript, AWaitForATextHoldsUntilTheObjectReadsIt) {
    Tests::UiTestScreen screen;
    auto label =
        UiFactory::CreateLabel(screen.Root(), "Altitude", "120 ft", 20, FontFace::Sans, Color::White(), {200, 40});
    // The awaited "0 ft" is also the end of the label's first text, "120 ft", so the wait must
    // compare the whole text: a search within it would pass at once.
    auto script = Script("0 wait Altitude = 0 ft\n"
                         "1 quit\n");
    int frame = 0;
    for (int i = 0; i < 5; ++i) {
        script.RunDue(screen.engine.Platform(), static_cast<std::uint64_t>(frame++));
        screen.Step();
    }
    EXPECT_FALSE(screen.engine.Loop().IsQuitRequested());
    label->SetText("0 ft");
    // The wait ends at frame 5, which moves the quit from frame 1 to frame 6; frame 7 is to spare.
    for (int i = 0; i < 3; ++i) {
        script.RunDue(screen.engine.Platform(), static_cast<std::uint64_t>(frame++));
        screen.Step();
    }
    EXPECT_TRUE(screen.engine.Loop().IsQuitRequested());
}

// A banner faded out whole (its group at alpha 0) is not there yet for a wait, though its object is active.
TEST(InputScript, AWaitHoldsWhileItsObjectIsFadedOutWhole) {
    Tests::UiTestScreen screen;
    auto banner =
        UiFactory::CreateLabel(screen.Root(), "Banner", "TURBULENCE", 20, FontFace::Sans, Color::White(), {200, 40});
    auto group = banner->GetSceneObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    auto script = Script("0 wait Banner\n"
                         "1 quit\n");
    int frame = 0;
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            script.RunDue(screen.engine.Platform(), static_cast<std::uint64_t>(frame++));
            screen.Step();
        }
    };
    run(5);
    EXPECT_FALSE(screen.engine.Loop().IsQuitRequested());
    group->SetAlpha(1);
    // As the wait ends at frame 5, the quit is due at frame 6, within these three frames.
    run(3);
    EXPECT_TRUE(screen.engine.Loop().IsQuitRequested());
}

// A script that cannot be played as written is refused whole, naming the file, the line number and the line.
TEST(InputScript, LoadRefusesAScriptWithALineItCannotReadOrNoFile) {
    Tests::TempDir dir;
    std::ofstream(dir / "good.txt") << "# a comment\n\n10 click A/B\n20 quit\n";
    std::ofstream(dir / "bad.txt", std::ios::binary) << "10 click A\n11 type a" << '\0' << "b\n12 jump\nx tap 1 2\n";
    Tests::LogCapture logs;
    Engine::InputScript script;
    EXPECT_TRUE(Engine::InputScript::Load(dir / "good.txt", script));
    EXPECT_EQ(script.Commands().size(), 2u);
    EXPECT_FALSE(Engine::InputScript::Load(dir / "bad.txt", script));
    // Every bad line is reported, not just the first. The doubled backslash stands for a
    // written-out \x00, so the message shows the control character as plain text.
    EXPECT_EQ(script.Errors(), (std::vector<std::string>{"line 2: holds a control character: \"11 type a\\x00b\"",
                                                         "line 3: unknown command \"jump\": \"12 jump\"",
                                                         "line 4: \"x\" is not a frame number: \"x tap 1 2\""}));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, (dir / "bad.txt").string() + ": line 3: unknown command"));
    EXPECT_FALSE(Engine::InputScript::Load(dir.Path(), script)) << "a folder";
    EXPECT_FALSE(Engine::InputScript::Load(dir / "absent.txt", script));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Is a directory (EISDIR)"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "No such file or directory (ENOENT)"));
    // Three bad lines, the folder and the absent file make five; the comment and the blank line in
    // good.txt add none.
    EXPECT_EQ(logs.Count(LogLevel::Error), 5u) << "one line for each bad line, and one for each missing file";
}

// A console line runs at its script frame, after the waits before it, and one the console does not know is only
// logged.
TEST(InputScript, AConsoleLineRunsItsActionInStepWithTheWaits) {
    Tests::LogCapture logs;
    Tests::UiTestScreen screen;
    auto button = UiFactory::CreateButton(screen.Root(), "Next", "NEXT", ButtonStyle::Primary, {200, 80});
    button->SetInteractable(false);
    auto script = Script("1 wait Next\n"
                         "2 console ClockNextMorning\n"
                         "3 console NoSuchAction\n"
                         "4 print console Cash\n"
                         "5 print console NoSuchValue\n");
    ASSERT_EQ(script.Commands().size(), 5u);
    std::vector<std::pair<std::string, std::uint64_t>> ran;
    std::uint64_t frame = 0;
    // Holds the frame counter by reference to note when each action ran. Returning false tells the
    // script that the action is unknown, which it logs before going on.
    script.SetConsoleRunner([&](const std::string& action) {
        ran.emplace_back(action, frame);
        return action == "ClockNextMorning";
    });
    // An empty optional means there is no such value, which is logged as an error; a value found
    // is logged as information.
    script.SetConsoleReader(
        [](const std::string& name) { return name == "Cash" ? std::optional<std::string>("1200") : std::nullopt; });
    for (; frame < 20; ++frame) {
        // Set before RunDue, so the wait already ends at frame 10. It was due at 1, a delay of 9,
        // which puts the two actions at 11 and 12 and the two prints at 13 and 14.
        if (frame == 10) {
            button->SetInteractable(true);
        }
        script.RunDue(screen.engine.Platform(), frame);
        screen.Step();
    }
    const std::vector<std::pair<std::string, std::uint64_t>> expected{{"ClockNextMorning", 11}, {"NoSuchAction", 12}};
    EXPECT_EQ(ran, expected) << "the frames count on from the end of the wait at frame 10";
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "line 3: console NoSuchAction did nothing"));
    EXPECT_TRUE(logs.Contains(LogLevel::Information, "input: console Cash = \"1200\""));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "line 5: no console value NoSuchValue now"));
    EXPECT_EQ(logs.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(script.Finished());
}
