#include "Engine/Core/EngineError.h"
#include "Engine/Platform/Platform.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Width and height from a PNG file's header, or zeros when it is no PNG.
Vec2 PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') {
        return {};
    }
    auto word = [&](int at) {
        return static_cast<float>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]);
    };
    return {word(16), word(20)};
}

// Sets an environment variable for one test.
class ScopedEnv {
public:
    ScopedEnv(const char* variable, const char* value) : name(variable) {
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() { previous ? (void)setenv(name, previous->c_str(), 1) : (void)unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> previous;
};

} // namespace

TEST(OffscreenPlatform, WritesTheFrameAsAPngInEitherOrientation) {
    Tests::TempDir dir;
    auto platform = Platform::Create(Tests::OffscreenOptions());
    EXPECT_EQ(platform->Kind(), PlatformKind::Offscreen);
    EXPECT_TRUE(platform->PollInput());
    platform->Frame().FillCircle({}, {0, 0}, 2, Paint::Solid(Color::White()));
    platform->Frame().Text({DrawSpace::Screen}, {"SKYVORA", FontFace::SansBold, 40});
    platform->RequestScreenshot(dir / "shots" / "landscape.png");
    platform->Render();
    EXPECT_EQ(platform->LastScreenshotWritten(), true);
    EXPECT_EQ(PngSize(dir / "shots" / "landscape.png"), Vec2(1280, 720));
    EXPECT_GT(platform->LastRender().triangles, 0);

    platform->SetOrientation(ScreenOrientation::Portrait);
    platform->PollInput();
    EXPECT_EQ(platform->Frame().Camera().screenSize, Vec2(720, 1280));
    platform->RequestScreenshot(dir / "portrait.png");
    platform->Render();
    EXPECT_EQ(PngSize(dir / "portrait.png"), Vec2(720, 1280));
}

TEST(OffscreenPlatform, AScreenshotThatCannotBeWrittenIsAWarning) {
    Tests::TempDir dir;
    std::ofstream(dir / "file") << "in the way";
    Tests::LogCapture log;
    auto platform = Platform::Create(Tests::OffscreenOptions());
    platform->RequestScreenshot(dir / "file" / "shot.png");
    platform->Render();
    EXPECT_EQ(platform->LastScreenshotWritten(), false);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no screenshot written to"));
}

TEST(OffscreenPlatform, OnlyOneSdlPlatformAtATime) {
    auto first = Platform::Create(Tests::OffscreenOptions());
    EXPECT_THROW(
        {
            try {
                Platform::Create(Tests::OffscreenOptions());
            } catch (const EngineError& error) {
                EXPECT_NE(std::string(error.what()).find("only one SDL platform"), std::string::npos);
                throw;
            }
        },
        EngineError);
    first.reset();
    EXPECT_NO_THROW(Platform::Create(Tests::OffscreenOptions()));
}

TEST(OffscreenPlatform, PlaysThroughASoundDeviceWhenThereIsOne) {
    ScopedEnv driver("ALSOFT_DRIVERS", "null"); // the mixing library's output into nothing
    auto platform = Platform::Create(Tests::OffscreenOptions(true));
    ASSERT_FALSE(platform->Audio().IsSilent());
    auto tone = std::make_shared<AudioClip>(AudioClip::Tone("Hum", 220, 2.0f));
    SoundId sound = platform->Audio().PlayOnce(tone, 0.5f);
    EXPECT_TRUE(platform->Audio().IsPlaying(sound));
    platform->Audio().SetMuted(AudioTrack::Effects, true);
    EXPECT_TRUE(platform->Audio().IsPlaying(sound)) << "muted sound plays on unheard";
    platform->Audio().Stop(sound);
    EXPECT_FALSE(platform->Audio().IsPlaying(sound));
    platform->Audio().PlayMusic(tone);
    platform->Audio().StopMusic();
}

TEST(OffscreenPlatform, FallsSilentWithoutASoundDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Tests::LogCapture log;
    auto platform = Platform::Create(Tests::OffscreenOptions(true));
    EXPECT_TRUE(platform->Audio().IsSilent());
    EXPECT_TRUE(log.Contains(LogLevel::Information, "no sound"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}
