/*
 * Feeds scripted mouse and key events to the default input handler and checks which bound
 * callbacks run, in which frame and in what order. Stage spawns player 0 and hands its controller
 * a BindingPawn, whose SetupInputs runs the binding function supplied by the test. Events are then
 * placed on frames counted from that pawn's start, the engine is stepped, and what the pawn heard
 * is compared with the expected frames. TapPressHandler is also tested alone, with the game time
 * set by hand.
 */
#include "Ovreline/Gameplay/Input/DefaultInputHandler.h"

#include "Engine/Core/Time.h"
#include "Engine/Input/ScriptedInput.h"
#include "Ovreline/Core/Exceptions/ArgumentOutOfRangeException.h"
#include "Ovreline/Core/Exceptions/NotImplementedException.h"
#include "Ovreline/Core/PlayerInfo.h"
#include "Ovreline/Gameplay/Input/PlayerController.h"
#include "Ovreline/Gameplay/Input/TapPressHandler.h"
#include "Ovreline/Gameplay/Pawn.h"
#include "tests/Ovreline/Support/BootedWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::MouseButton;
using Engine::Ref;
using Engine::Vec2;
using Ovreline::Gameplay::Pawn;
using Ovreline::Gameplay::Input::ButtonActivatorType;
using Ovreline::Gameplay::Input::DefaultInputHandler;
using Ovreline::Gameplay::Input::IInputHandler;
using Ovreline::Gameplay::Input::PlayerController;

/// A pawn that binds what its test asks for and records what it hears, with the frame (since the script's start).
class BindingPawn : public Pawn {
public:
    // Has to be set before a controller takes the pawn, because the bindings are made at that
    // moment.
    std::function<void(IInputHandler&, BindingPawn&)> bind;
    std::vector<std::pair<std::string, int>> heard;
    // Subtracted from the engine's frame count in Hear: with a start of 12, a callback in frame 14
    // is recorded as 2.
    std::uint64_t startFrame = 0;

    void Hear(std::string what) {
        heard.emplace_back(std::move(what), static_cast<int>(Engine::Time::FrameCount() - startFrame));
    }
    // Gives the frames in the order heard; a name that was not heard gives an empty list.
    std::vector<int> FramesOf(const std::string& what) const {
        std::vector<int> frames;
        for (const auto& [name, frame] : heard) {
            if (name == what) {
                frames.push_back(frame);
            }
        }
        return frames;
    }
    void OnFire() { Hear("method"); }

protected:
    void SetupInputs(IInputHandler& inputHandler) override {
        // Calling an empty std::function throws, and one test deliberately passes no binding
        // function.
        if (bind) {
            bind(inputHandler, *this);
        }
    }
};

/// Player 0 of a booted world controls a BindingPawn; the handler ticks and a script is installed.
struct Stage {
    // Declared first, so it is built before the references below and destroyed after them.
    Tests::BootedWorld booted;
    std::shared_ptr<Ovreline::Core::PlayerInfo> player = std::make_shared<Ovreline::Core::PlayerInfo>(0);
    Ref<PlayerController> controller;
    Ref<BindingPawn> pawn;
    std::shared_ptr<Engine::ScriptedInput> script = std::make_shared<Engine::ScriptedInput>();

    // Spawning the player creates the controller, which Take then gives the test's pawn. The
    // script is installed last, so the frame stepped during setup sees none of its events.
    explicit Stage(std::function<void(IInputHandler&, BindingPawn&)> bind) {
        booted.world->SpawnPlayer(player);
        controller = player->GetPlayerController();
        pawn = Take("Pawn", std::move(bind));
        booted.engine.Platform().SetScriptedInput(script);
    }
    Ref<BindingPawn> Take(std::string name, std::function<void(IInputHandler&, BindingPawn&)> bind) {
        auto next = booted.world->SpawnActor<BindingPawn>(std::move(name));
        // Set between spawning and ControlPawn, since taking control is what calls SetupInputs.
        next->bind = std::move(bind);
        controller->ControlPawn(next);
        booted.engine.StepFrames(1); // the handler's tick joins
        // Read after the step, which makes frame 0 the first frame that the test itself steps.
        next->startFrame = Engine::Time::FrameCount();
        return next;
    }
    /// Frames counted from the pawn's start.
    Engine::ScriptedInput& At(int frame) {
        return script->AtFrame(pawn->startFrame + static_cast<std::uint64_t>(frame));
    }
    // Casting to a reference throws std::bad_cast if the controller uses another kind of handler,
    // so a wrong type cannot pass unnoticed.
    DefaultInputHandler& Handler() { return dynamic_cast<DefaultInputHandler&>(*controller->GetInputHandler()); }
};

// Puts the five kinds on one button, so a single press can be checked against them together. The
// callbacks keep a reference to the pawn and must not be run after it is gone.
void BindEveryKindOfFire1(IInputHandler& input, BindingPawn& pawn) {
    input.BindAction("Fire1", ButtonActivatorType::Press, [&pawn] { pawn.Hear("press"); });
    input.BindAction("Fire1", ButtonActivatorType::Holding, [&pawn] { pawn.Hear("hold"); });
    input.BindAction("Fire1", ButtonActivatorType::Release, [&pawn] { pawn.Hear("release"); });
    input.BindAction("Fire1", ButtonActivatorType::DoublePress, [&pawn] { pawn.Hear("double"); });
    input.BindAction("Fire1", ButtonActivatorType::Tap, [&pawn] { pawn.Hear("tap"); });
}

TEST(DefaultInputHandler, TapsDoublePressesHoldsFollowTheGameClock) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> fire1; // frame (1/60 s), down
        std::vector<int> taps;
        std::vector<int> doubles;
        // Frames with the button down, counting the press frame but not the release frame: down at
        // 0 and up at 6 gives frames 0 to 5, so 6.
        int holds;
    };
    // At 60 frames a second, 6 frames are 0.10 s and 10 are 0.167 s, one on each side of the tap
    // limit. In the row with presses at 0, 20, 27 and 33, the press at 20 is too late for a double
    // but leaves the press at 0 pending. At 27, 0.45 s have passed, so a new pair starts, and 33
    // completes it. Had frame 20 restarted the pair, 27 would have fired.
    const Case cases[] = {
        {"release after 0.10 s taps", {{0, true}, {6, false}}, {6}, {}, 6},
        {"release after 0.167 s does not", {{0, true}, {10, false}}, {}, {}, 10},
        {"release after 0.30 s does not", {{0, true}, {18, false}}, {}, {}, 18},
        {"presses 0.2 s apart double", {{0, true}, {3, false}, {12, true}, {15, false}}, {3, 15}, {12}, 6},
        {"presses 0.5 s apart restart the pair; 0.7 s fires",
         {{0, true}, {3, false}, {30, true}, {33, false}, {42, true}, {45, false}},
         {3, 33, 45},
         {42},
         9},
        {"a second press at 0.33 s changes nothing; the next starts a pair",
         {{0, true}, {3, false}, {20, true}, {23, false}, {27, true}, {30, false}, {33, true}, {36, false}},
         {3, 23, 30, 36},
         {33},
         12},
        {"a double press resets: a third press starts anew",
         {{0, true}, {3, false}, {6, true}, {9, false}, {12, true}, {15, false}},
         {3, 9, 15},
         {6},
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stage for each case, so that no pending press carries over from the one before.
        Stage stage(BindEveryKindOfFire1);
        for (auto [frame, down] : c.fire1) {
            if (down) {
                stage.At(frame).Press(MouseButton::Left, {5, 5});
            } else {
                stage.At(frame).Release(MouseButton::Left, {5, 5});
            }
        }
        // Runs well past the last event, so that a callback arriving late would be recorded too
        // and break the comparison.
        stage.booted.engine.StepFrames(c.fire1.back().first + 30);

        EXPECT_EQ(stage.pawn->FramesOf("tap"), c.taps);
        EXPECT_EQ(stage.pawn->FramesOf("double"), c.doubles);
        EXPECT_EQ(stage.pawn->FramesOf("hold").size(), static_cast<std::size_t>(c.holds));
        // The events alternate between press and release, so half of them are presses and half
        // releases.
        EXPECT_EQ(stage.pawn->FramesOf("press").size(), c.fire1.size() / 2);
        EXPECT_EQ(stage.pawn->FramesOf("release").size(), c.fire1.size() / 2);
    }
}

// A release has three outcomes, depending on the time since the pending press. Soon enough, it is
// a tap. Somewhat late, as at 0.16 s, it is no tap and the press time stays 0. Later still, at
// 0.30 s, it is no tap either, but the press time moves to the release.
TEST(TapPressHandler, ALateReleaseKeepsOrRestartsThePendingPress) {
    Tests::HeadlessEngine engine;
    Ovreline::Gameplay::Input::TapPressHandler tap;
    EXPECT_FALSE(tap.HasTapped()) << "no pending press";
    // Sets the game clock directly, so exact times can be tried without stepping frames.
    auto now = [](double seconds) { Engine::Time::State().gameTimeSeconds = seconds; };
    now(0);
    tap.RegisterClick();
    now(0.16);
    EXPECT_FALSE(tap.HasTapped());
    EXPECT_EQ(tap.TimeButtonDown(), 0) << "kept";
    now(0.30);
    EXPECT_FALSE(tap.HasTapped());
    EXPECT_EQ(tap.TimeButtonDown(), 0.30) << "restarted at the release";
    now(0.40);
    // The release comes 0.40 s after the click but 0.10 s after the restarted time, and the latter
    // counts.
    EXPECT_TRUE(tap.HasTapped());
}

TEST(DefaultInputHandler, AxesAndThePointerAreReadEveryFrame) {
    // Both vectors are declared before the stage and so outlive it, as its callbacks write into
    // them.
    std::vector<float> horizontal;
    std::vector<Vec2> pointer;
    Stage stage([&](IInputHandler& input, BindingPawn&) {
        input.BindAxis("Horizontal", [&](float value) { horizontal.push_back(value); });
        input.BindPointerPositionUpdate([&](Vec2 at) { pointer.push_back(at); });
    });
    // Setup has already stepped a frame with the new pawn, so whatever was recorded there is
    // dropped and index 0 stands for frame 0.
    horizontal.clear();
    pointer.clear();
    stage.At(1).Press(Engine::Key::Right).MovePointer({100, 200});
    stage.At(2).Press(Engine::Key::Left).MovePointer({110, 190});
    stage.At(3).Release(Engine::Key::Right);
    stage.At(4).Release(Engine::Key::Left).Press(MouseButton::Left, {640, 360});
    stage.booted.engine.StepFrames(6);

    // Right goes down in frame 1, giving 1. Left joins in frame 2 and the two cancel out. Frame 3
    // has Left alone, giving -1, and from frame 4 neither is held.
    EXPECT_EQ(horizontal, (std::vector<float>{0, 1, 0, -1, 0, 0})) << "both keys held: 0";
    // A frame without movement repeats the last position, as frame 3 does. The button press in
    // frame 4 carries a position of its own and moves the pointer there.
    EXPECT_EQ(pointer, (std::vector<Vec2>{{0, 0}, {100, 200}, {110, 190}, {110, 190}, {640, 360}, {640, 360}}));
}

TEST(DefaultInputHandler, BindingsAccumulateByKindAndRunInBindingOrder) {
    Stage stage([](IInputHandler& input, BindingPawn& pawn) {
        input.BindAction("Fire1", ButtonActivatorType::Press, [&pawn] { pawn.Hear("press 1"); });
        // Bound between the presses to show that the kinds are kept apart: the three press
        // callbacks still run together, in the order they were bound.
        input.BindAction("Fire1", ButtonActivatorType::Release, [&pawn] { pawn.Hear("release"); });
        input.BindAction("Fire1", ButtonActivatorType::Press, pawn, &BindingPawn::OnFire);
        input.BindAction("Fire1", ButtonActivatorType::Press, [&pawn] { pawn.Hear("press 2"); });
    });
    stage.At(0).Press(MouseButton::Left, {1, 1});
    stage.At(2).Release(MouseButton::Left, {1, 1});
    stage.booted.engine.StepFrames(3);

    EXPECT_EQ(stage.pawn->heard, (std::vector<std::pair<std::string, int>>{
                                     {"press 1", 0}, {"method", 0}, {"press 2", 0}, {"release", 2}}));
}

TEST(DefaultInputHandler, UnsupportedBindingsThrowAndBindNothing) {
    Stage stage({});
    DefaultInputHandler& handler = stage.Handler();
    try {
        // The value 7 is cast in to reach the error path. The press scripted at the end shows that
        // the callback was not stored before the throw.
        handler.BindAction("Fire1", static_cast<ButtonActivatorType>(7), [&] { stage.pawn->Hear("bound"); });
        FAIL() << "no error";
    } catch (const Ovreline::Core::Exceptions::ArgumentOutOfRangeException& error) {
        EXPECT_STREQ(error.what(), "7 is not a supported activator type for default input module");
        EXPECT_EQ(error.ParamName(), "type");
        EXPECT_EQ(error.ActualValue(), 7);
    }
    try {
        // The Vec2 parameter selects the overload for a two-axis binding; the one taking a float
        // is supported.
        handler.BindAxis("Move", [](Vec2) {});
        FAIL() << "no error";
    } catch (const Ovreline::Core::Exceptions::NotImplementedException& error) {
        EXPECT_STREQ(error.what(), "Composite axis binding not supported with default Input module. Register for 2 "
                                   "separate axis instead");
    }
    stage.At(0).Press(MouseButton::Left, {1, 1});
    stage.booted.engine.StepFrames(2);
    EXPECT_TRUE(stage.pawn->heard.empty());
}

TEST(DefaultInputHandler, ClearInputsDropsEveryBindingAndStopsTheTick) {
    Stage stage(BindEveryKindOfFire1);
    // Fetched before the inputs are cleared, so that the tick that was in use is the one examined
    // afterwards.
    auto tick = stage.Handler().GetTickFunc();
    stage.Handler().ClearInputs();
    stage.At(0).Press(MouseButton::Left, {1, 1});
    stage.At(3).Release(MouseButton::Left, {1, 1});
    stage.booted.engine.StepFrames(5);

    EXPECT_FALSE(tick->IsRegistered());
    EXPECT_TRUE(stage.pawn->heard.empty());
}

TEST(DefaultInputHandler, ACallbackThatTakesAnotherPawnEndsTheWalkOfTheOldBindings) {
    // Captured by reference in callbacks that the stage holds, so it has to be declared before the
    // stage.
    Ref<BindingPawn> next;
    Stage stage([&next](IInputHandler& input, BindingPawn& pawn) {
        input.BindAction("Fire1", ButtonActivatorType::Press, [&pawn, &next] {
            pawn.Hear("switch");
            auto controller = pawn.GetController().Cast<PlayerController>();
            next = pawn.GetWorld()->SpawnActor<BindingPawn>(std::string("Next"));
            // Sharing the old pawn's start keeps the frame numbers in both records comparable.
            next->startFrame = pawn.startFrame;
            next->bind = [](IInputHandler& again, BindingPawn& taken) {
                again.BindAction("Fire1", ButtonActivatorType::Holding, [&taken] { taken.Hear("next hold"); });
            };
            // This replaces the bindings while the handler is still going through them, so the
            // handler has to notice and stop after the current binding.
            controller->ControlPawn(next);
        });
        input.BindAction("Fire1", ButtonActivatorType::Press, [&pawn] { pawn.Hear("after the switch"); });
        input.BindAction("Fire1", ButtonActivatorType::Holding, [&pawn] { pawn.Hear("hold"); });
    });
    stage.At(0).Press(MouseButton::Left, {1, 1});
    stage.At(2).Release(MouseButton::Left, {1, 1});
    stage.At(4).Press(MouseButton::Left, {1, 1});
    stage.booted.engine.StepFrames(6);

    // The callbacks of one binding run together; the kinds after it (the hold) no longer run for the old pawn.
    EXPECT_EQ(stage.pawn->heard, (std::vector<std::pair<std::string, int>>{{"switch", 0}, {"after the switch", 0}}));
    ASSERT_TRUE(next);
    // The button is still down in frame 1, comes up in frame 2 and is down again in frames 4 and
    // 5. Frame 0 is absent although the button was held, because the new pawn was taken during it.
    EXPECT_EQ(next->FramesOf("next hold"), (std::vector<int>{1, 4, 5})) << "from the next frame on";
}

TEST(DefaultInputHandler, ThePawnsBindingsGoWithThePawn) {
    Stage stage(BindEveryKindOfFire1);
    auto tick = stage.Handler().GetTickFunc();
    // Nothing calls ClearInputs here: destroying the pawn must be enough to take its bindings and
    // their tick out of the handler.
    Engine::Destroy(stage.pawn);
    stage.At(1).Press(MouseButton::Left, {1, 1});
    stage.At(2).Release(MouseButton::Left, {1, 1});
    stage.booted.engine.StepFrames(4); // a call into the destroyed pawn would be caught by the sanitizer

    EXPECT_FALSE(tick->IsRegistered());
}

} // namespace
