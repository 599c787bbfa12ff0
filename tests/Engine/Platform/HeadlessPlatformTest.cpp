#include "Engine/Platform/Headless/HeadlessPlatform.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/SilentAudioDevice.h"
#include "tests/Support/LogCapture.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace Engine;

TEST(HeadlessPlatform, KeepsTheNominalScreenAndTurnsIt) {
    auto platform = Platform::Create({});
    EXPECT_EQ(platform->Kind(), PlatformKind::None);
    EXPECT_EQ(platform->ScreenSize(), Vec2(1280, 720));
    EXPECT_EQ(platform->Frame().Camera().screenSize, Vec2(1280, 720));
    platform->SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(platform->ScreenSize(), Vec2(720, 1280));
    EXPECT_EQ(platform->Frame().Camera().screenSize, Vec2(720, 1280));
    platform->SetOrientation(ScreenOrientation::Landscape);
    EXPECT_EQ(platform->ScreenSize(), Vec2(1280, 720));
}

TEST(HeadlessPlatform, DrawsNothingAndSaysSoForAScreenshot) {
    Tests::LogCapture log;
    auto platform = Platform::Create({});
    platform->Frame().FillCircle({}, {0, 0}, 1, Paint::Solid(Color::White()));
    platform->RequestScreenshot("never.png");
    platform->Render();
    EXPECT_EQ(platform->LastScreenshotWritten(), false);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the headless back-end draws nothing"));
    EXPECT_TRUE(platform->Frame().Commands().empty()) << "the frame is dropped after Render";
}

TEST(HeadlessPlatform, SoundIsSilentAndRemembersWhatWasPlayed) {
    {
        auto platform = Platform::Create({});
        auto beep = std::make_shared<AudioClip>(AudioClip::Tone("Beep", 880, 0.1f));
        EXPECT_EQ(&Audio::Device(), &platform->Audio());
        EXPECT_TRUE(Audio::Device().IsSilent());
        SoundId sound = Audio::Device().PlayOnce(beep);
        Audio::Device().PlayMusic(beep);
        EXPECT_TRUE(sound);
        EXPECT_FALSE(Audio::Device().IsPlaying(sound));
        const auto& history = dynamic_cast<SilentAudioDevice&>(platform->Audio()).History();
        ASSERT_EQ(history.size(), 2u);
        EXPECT_EQ(history[0].track, AudioTrack::Effects);
        EXPECT_EQ(history[1].track, AudioTrack::Music);
        EXPECT_EQ(history[1].clip, "Beep");
    }
    EXPECT_TRUE(Audio::Device().IsSilent()) << "a silent device stays after the platform";
}

TEST(Platform, DrawingKindFollowsTheDisplayVariables) {
    struct Case {
        const char* display;
        const char* wayland;
        PlatformKind expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, PlatformKind::Offscreen},
        {":0", nullptr, PlatformKind::Window},
        {nullptr, "wayland-0", PlatformKind::Window},
        {"", "", PlatformKind::Offscreen},
    };
    auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    auto display = keep("DISPLAY"), wayland = keep("WAYLAND_DISPLAY");
    for (const Case& c : cases) {
        set("DISPLAY", c.display);
        set("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(Platform::DrawingKindForThisMachine(), c.expected) << (c.display ? c.display : "-");
    }
    set("DISPLAY", display ? display->c_str() : nullptr);
    set("WAYLAND_DISPLAY", wayland ? wayland->c_str() : nullptr);
}
