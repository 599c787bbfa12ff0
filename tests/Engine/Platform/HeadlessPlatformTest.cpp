/*
 * Checks the platform used without a display, then two platform rules that need no window. The
 * headless tests cover the nominal screen, dropped drawing, silent sound and scripted input
 * travelling through the engine to a component. The last two tests cover the choice of drawing
 * back-end from environment variables and the placing of a resized window on its display.
 */
#include "Engine/Platform/Headless/HeadlessPlatform.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/SilentAudioDevice.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Component.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

TEST(HeadlessPlatform, KeepsTheNominalScreenAndTurnsIt) {
    auto platform = Platform::Create({});
    EXPECT_EQ(platform->Kind(), PlatformKind::None);
    EXPECT_EQ(platform->ScreenSize(), Vec2(1280, 720));
    // The frame's camera has its own copy of the size to keep right, so it is checked after a turn
    // as well.
    EXPECT_EQ(platform->Frame().Camera().screenSize, Vec2(1280, 720));
    platform->SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(platform->ScreenSize(), Vec2(720, 1280));
    EXPECT_EQ(platform->Frame().Camera().screenSize, Vec2(720, 1280));
    platform->SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(platform->ScreenSize(), Vec2(1280, 720));
}

TEST(HeadlessPlatform, DrawsNothingAndSaysSoForAScreenshot) {
    Tests::LogCapture log;
    auto platform = Platform::Create({});
    // Something has to be queued first, or the empty command list at the end would prove nothing.
    platform->Frame().FillCircle({}, {0, 0}, 1, Paint::Solid(Color::White()));
    platform->RequestScreenshot("never.png");
    platform->Render();
    EXPECT_EQ(platform->LastScreenshotWritten(), false);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the headless back-end draws nothing"));
    EXPECT_TRUE(platform->Frame().Commands().empty()) << "the frame is dropped after Render";
}

TEST(HeadlessPlatform, SoundIsSilentAndRemembersWhatWasPlayed) {
    {
        // The inner block destroys the platform at its end, so that the last check can ask what
        // Audio::Device() returns afterwards.
        auto platform = Platform::Create({});
        auto beep = std::make_shared<AudioClip>(AudioClip::Tone("Beep", 880, 0.1f));
        EXPECT_EQ(&Audio::Device(), &platform->Audio());
        EXPECT_TRUE(Audio::Device().IsSilent());
        SoundId sound = Audio::Device().PlayOnce(beep);
        Audio::Device().PlayMusic(beep);
        EXPECT_TRUE(sound);
        EXPECT_TRUE(Audio::Device().IsPlaying(sound)) << "silent, yet it plays for its length";
        // The cast to a reference throws if the platform's device is of another type, which fails
        // the test.
        const auto& history = dynamic_cast<SilentAudioDevice&>(platform->Audio()).History();
        ASSERT_EQ(history.size(), 2u);
        EXPECT_EQ(history[0].track, AudioTrack::Effects);
        EXPECT_EQ(history[1].track, AudioTrack::Music);
        EXPECT_EQ(history[1].clip, "Beep");
    }
    EXPECT_TRUE(Audio::Device().IsSilent()) << "a silent device stays after the platform";
}

TEST(HeadlessPlatform, ScriptedPauseAndResumeReachComponentsOncePerChange) {
    // Notes each OnAppPaused with its frame; checks it comes at the input, before the frame's OnFrame.
    struct Listener : Component {
        void OnFrame() override { ++frames; }
        void OnAppPaused(bool paused) override {
            // Both counts agree only between frames' callbacks: at frame 2, OnFrame has run for
            // frames 0 and 1. A notice sent after this frame's OnFrame would find 3 against 2.
            EXPECT_EQ(frames, Time::FrameCount()) << "told after the frame's callbacks began";
            calls.push_back(fmt::format("{}@{}", paused ? "pause" : "resume", Time::FrameCount()));
        }
        std::uint64_t frames = 0;
        std::vector<std::string> calls;
    };
    struct Case {
        const char* name;
        // A plain function pointer is enough because the scripts below are lambdas without
        // captures.
        void (*script)(ScriptedInput&);
        std::vector<std::string> calls;
    };
    // Only a change of state is reported. In "paused again after a resume", frame 1 gives a pause
    // and a resume, its second resume changes nothing, and frame 4 gives another pause. Losing
    // keyboard focus does not count as a pause.
    const Case cases[] = {
        {"pause", [](ScriptedInput& s) { s.AtFrame(2).Pause(); }, {"pause@2"}},
        {"pause, then resume",
         [](ScriptedInput& s) { s.AtFrame(1).Pause().AtFrame(3).Resume(); },
         {"pause@1", "resume@3"}},
        {"paused twice",
         [](ScriptedInput& s) { s.AtFrame(1).Pause().AtFrame(2).Pause().AtFrame(3).Resume(); },
         {"pause@1", "resume@3"}},
        {"resumed without a pause", [](ScriptedInput& s) { s.AtFrame(1).Resume(); }, {}},
        {"pause and resume in one frame",
         [](ScriptedInput& s) { s.AtFrame(2).Pause().Resume(); },
         {"pause@2", "resume@2"}},
        {"paused again after a resume",
         [](ScriptedInput& s) { s.AtFrame(1).Pause().Resume().Resume().AtFrame(4).Pause(); },
         {"pause@1", "resume@1", "pause@4"}},
        {"keyboard focus lost",
         [](ScriptedInput& s) { s.AtFrame(1).Add(InputEvent::Of(InputEvent::Type::FocusLost)); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case starts the frame count and the paused state afresh.
        Tests::HeadlessEngine engine;
        auto listener = engine.Create("Listener")->AddComponent<Listener>();
        auto script = std::make_shared<ScriptedInput>();
        c.script(*script);
        engine.Platform().SetScriptedInput(script);
        // The latest scripted input is at frame 4, so six frames reach them all. Frames go on
        // being counted during a pause, or "resume@3" could not follow "pause@1".
        engine.StepFrames(6);
        EXPECT_THAT(listener->calls, ::testing::ElementsAreArray(c.calls));
    }
}

TEST(Platform, DrawingKindFollowsTheDisplayVariables) {
    struct Case {
        const char* display;
        const char* wayland;
        PlatformKind expected;
    };
    // A variable that is set but empty counts the same as one that is not set.
    const Case cases[] = {
        {nullptr, nullptr, PlatformKind::Offscreen},
        {":0", nullptr, PlatformKind::Window},
        {nullptr, "wayland-0", PlatformKind::Window},
        {"", "", PlatformKind::Offscreen},
    };
    // The value is copied into a string because the pointer from getenv may not survive a later
    // setenv.
    auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    // setenv needs a real string, so a null value removes the variable instead. The 1 overwrites a
    // value already there.
    auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    auto display = keep("DISPLAY"), wayland = keep("WAYLAND_DISPLAY");
    for (const Case& c : cases) {
        set("DISPLAY", c.display);
        set("WAYLAND_DISPLAY", c.wayland);
        // EXPECT lets the loop carry on after a mismatch, so the lines that restore the variables
        // are still reached.
        EXPECT_EQ(Platform::DrawingKindForThisMachine(), c.expected) << (c.display ? c.display : "-");
    }
    set("DISPLAY", display ? display->c_str() : nullptr);
    set("WAYLAND_DISPLAY", wayland ? wayland->c_str() : nullptr);
}

TEST(Platform, ATurnedWindowKeepsItsCentreAndStaysOnTheDisplay) {
    const Rect display{{0, 0}, {1280, 800}};
    struct Case {
        const char* what;
        Rect window;
        Vec2 size;
        Rect kept;
    };
    // The new size is centred on the old window, then pushed inside the display. In the third case
    // the centre is (1100, 200), so 640 x 360 would span x from 780 to 1420; sliding left by 140
    // ends it at 1280. In the second, 640 - 202.5 = 437.5 becomes 438. When the size exceeds the
    // display, the top-left corner takes precedence over the far edges.
    const Case cases[] = {
        {"portrait centred turns back to landscape", {{437, 40}, {842, 760}}, {1280, 720}, {{0, 40}, {1280, 760}}},
        {"landscape turns to portrait about its centre", {{0, 40}, {1280, 760}}, {405, 720}, {{438, 40}, {843, 760}}},
        {"a small window moved right slides back in", {{1000, 100}, {1200, 300}}, {640, 360}, {{640, 20}, {1280, 380}}},
        {"a window above and left of the display", {{-300, -200}, {100, 100}}, {400, 300}, {{0, 0}, {400, 300}}},
        {"larger than the display: its top-left corner", {{100, 100}, {200, 200}}, {1400, 900}, {{0, 0}, {1400, 900}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeptOnDisplay(c.window, c.size, display), c.kept);
    }
    // On a second display to the right, the window stays on that one.
    EXPECT_EQ(KeptOnDisplay({{1700, 0}, {2105, 720}}, {1280, 720}, {{1280, 0}, {3200, 1080}}),
              (Rect{{1280, 0}, {2560, 720}}));
}
