/*
 * Makes offscreen platforms and checks what they leave behind: PNG screenshots, memory held for
 * text, log lines and sound. A test draws into the frame, asks for a screenshot, renders, then
 * reads the file back, from its header for the size or through PngImage for pixels. Two SDL
 * platforms cannot exist together, so a platform has to be gone before the next test creates its
 * own. The last test opens a window instead and skips itself where it gets none.
 */
#include "Engine/Core/EngineError.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/PngImage.h"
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
    // A missing file or one shorter than 24 bytes leaves the stream failed, so it gives a zero
    // size too and the caller's comparison fails.
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') {
        return {};
    }
    auto word = [&](int at) {
        // The bytes stand highest first: 0, 0, 5, 0 give 5 << 8 = 1280.
        return static_cast<float>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]);
    };
    // Width and height follow the 8-byte signature and the 8 bytes of the first chunk's length and
    // type.
    return {word(16), word(20)};
}

// Sets an environment variable for one test.
class ScopedEnv {
public:
    ScopedEnv(const char* variable, const char* value) : name(variable) {
        if (const char* old = std::getenv(name)) {
            // Copied before setenv below, which may overwrite or free the text that getenv points
            // to.
            previous = old;
        }
        setenv(name, value, 1);
    }
    // Runs after the platform is gone, as the tests declare this object before it, so the variable
    // holds for the platform's whole life.
    ~ScopedEnv() { previous ? (void)setenv(name, previous->c_str(), 1) : (void)unsetenv(name); }

private:
    // Not a copy, and read again in the destructor: the string must outlive this object, as the
    // literals passed here do.
    const char* name;
    // Empty when the variable was not set, which is restored by unsetting it, not by setting an
    // empty text.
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
    // The folder "shots" is not made here; writing the screenshot has to create it.
    platform->RequestScreenshot(dir / "shots" / "landscape.png");
    platform->Render();
    EXPECT_EQ(platform->LastScreenshotWritten(), true);
    EXPECT_EQ(PngSize(dir / "shots" / "landscape.png"), Vec2(1280, 720));
    EXPECT_GT(platform->LastRender().triangles, 0);

    // Turned after a landscape start, the frame is drawn and saved whole at the new size: a green band along
    // the top, blue below, in every corner where it belongs, and a kept layer (red) drawn into the frame.
    auto corner = std::make_shared<CachedLayer>(Rect{{0, 0}, {40, 40}});
    corner->Edit().FillRect({}, {{0, 0}, {40, 40}}, Paint::Solid(Color::FromRgb(0xFF0000)));
    // Makes the layer more than a plain fill, so it is kept as a picture; red on red leaves the
    // expected pixels as they are.
    corner->Edit().Line({}, {0, 40}, {40, 40}, 1, Color::FromRgb(0xFF0000));
    // Portrait comes first because the platform starts in landscape, so both turns change the
    // size.
    for (auto [turned, size] : {std::pair{ScreenOrientation::Portrait, Vec2(720, 1280)},
                                std::pair{ScreenOrientation::LandscapeLeft, Vec2(1280, 720)}}) {
        platform->SetOrientation(turned);
        // The turn is applied here, so the camera has its new size only after this call.
        platform->PollInput();
        EXPECT_EQ(platform->Frame().Camera().screenSize, size);
        platform->Frame().SetClearColor(Color::FromRgb(0x0000FF));
        // Screen y runs up and image rows run down, so this band fills image rows 0 to 99.
        platform->Frame().FillRect({DrawSpace::Screen}, {{0, size.y - 100}, {size.x, size.y}},
                                   Paint::Solid(Color::FromRgb(0x00FF00)));
        platform->Frame().Layer({DrawSpace::Screen}, corner);
        platform->RequestScreenshot(dir / "turned.png");
        platform->Render();
        EXPECT_EQ(PngSize(dir / "turned.png"), size);
        auto image = PngImage::Read(dir / "turned.png");
        // Stops the test here when the file cannot be read, before the image is dereferenced.
        ASSERT_TRUE(image);
        int w = image->width, h = image->height;
        for (auto [x, y] : {std::pair{2, 2}, std::pair{w - 3, 2}, std::pair{w / 2, 50}}) {
            EXPECT_EQ(image->At(x, y), Color::FromRgb(0x00FF00)) << x << "," << y << " in " << w << "x" << h;
        }
        // Row h - 20 is 20 pixels above the bottom, the middle of the 40 by 40 layer; in portrait
        // that is row 1260.
        EXPECT_EQ(image->At(20, h - 20), Color::FromRgb(0xFF0000));
        // The point at x = 60 lies 20 pixels right of the layer's edge, so it shows that the red
        // stops where it should.
        for (auto [x, y] : {std::pair{w - 3, h - 3}, std::pair{60, h - 3}, std::pair{w / 2, h / 2}}) {
            EXPECT_EQ(image->At(x, y), Color::FromRgb(0x0000FF)) << x << "," << y << " in " << w << "x" << h;
        }
    }
}

TEST(OffscreenPlatform, TextNoFrameShowsAnyMoreLetsItsPageGo) {
    auto platform = Platform::Create(Tests::OffscreenOptions());
    // Runs whole frames, with a null text for frames that show none.
    auto frames = [&](int count, const char* text) {
        for (int i = 0; i < count; ++i) {
            platform->PollInput();
            if (text != nullptr) {
                platform->Frame().Text({DrawSpace::Screen}, {text, FontFace::Sans, 24});
            }
            platform->Render();
        }
    };
    frames(1, "Departure");
    std::size_t onePage = platform->HeldDeviceMemory().text;
    EXPECT_GT(onePage, 0u);
    EXPECT_LE(onePage, 512u * 512u * 4u) << "one line of text takes one small page";
    platform->LetGoOfUnusedDrawing(); // the last frame showed it: it stays
    EXPECT_EQ(platform->HeldDeviceMemory().text, onePage);
    // Unused means absent from the last frame rendered, so a frame without the text has to pass
    // before the page can go.
    frames(1, nullptr);
    platform->LetGoOfUnusedDrawing(); // as at a change of scene
    EXPECT_EQ(platform->HeldDeviceMemory().text, 0u);

    frames(1, "Arrival"); // a page comes back for new text
    EXPECT_EQ(platform->HeldDeviceMemory().text, onePage);
    // No call to let go this time: the page has to be dropped by rendering alone within these 200
    // frames.
    frames(200, nullptr);
    EXPECT_EQ(platform->HeldDeviceMemory().text, 0u) << "text unused for a while lets its page go";
    // The peak outlives the release, and it equals one page because the second page came after the
    // first had gone.
    EXPECT_EQ(platform->PeakDeviceMemory().text, onePage);
    EXPECT_GE(platform->PeakDeviceMemoryTotal(), onePage);
}

TEST(OffscreenPlatform, AScreenshotThatCannotBeWrittenIsAWarning) {
    Tests::TempDir dir;
    // The stream is a temporary and closes at once, so a plain file stands where the screenshot's
    // path needs a folder.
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
    // EXPECT_THROW looks at the type alone, so the inner try checks the message first.
    EXPECT_THROW(
        {
            try {
                Platform::Create(Tests::OffscreenOptions());
            } catch (const EngineError& error) {
                EXPECT_NE(std::string(error.what()).find("only one SDL platform"), std::string::npos);
                // Passed on for the outer check, which would otherwise see no exception and fail.
                throw;
            }
        },
        EngineError);
    // Destroying the first platform frees the place, and the refused second one must not have
    // taken it.
    first.reset();
    EXPECT_NO_THROW(Platform::Create(Tests::OffscreenOptions()));
}

TEST(OffscreenPlatform, PlaysThroughASoundDeviceWhenThereIsOne) {
    // Set before the platform is created, since the driver is chosen when the device opens.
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
    // Nothing is compared for the music; starting and stopping it just has to go through.
    platform->Audio().StopMusic();
}

TEST(OffscreenPlatform, FallsSilentWithoutASoundDevice) {
    // A driver name that does not exist makes opening fail even on a machine that has sound.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Tests::LogCapture log;
    auto platform = Platform::Create(Tests::OffscreenOptions(true));
    EXPECT_TRUE(platform->Audio().IsSilent());
    EXPECT_TRUE(log.Contains(LogLevel::Information, "no sound"));
    // Having no sound device is an ordinary state, so it is logged as information and the platform
    // still works.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Needs a display whose height is below 1280 (xvfb-run -a -s "-screen 0 1280x800x24"); skipped without one.
TEST(WindowPlatform, APortraitWindowTallerThanTheDisplayIsScaledAndKeepsItsSize) {
    if (Platform::DrawingKindForThisMachine() != PlatformKind::Window) {
        GTEST_SKIP() << "no display";
    }
    Tests::TempDir dir;
    PlatformOptions options = Tests::OffscreenOptions();
    options.kind = PlatformKind::Window;
    options.orientation = ScreenOrientation::Portrait;
    std::unique_ptr<Platform> platform;
    try {
        platform = Platform::Create(options);
    } catch (const std::exception& error) {
        GTEST_SKIP() << error.what();
    }
    // The logical size stays 720 by 1280 however small the window is, so drawing code need not
    // know of the scaling.
    EXPECT_EQ(platform->ScreenSize(), Vec2(720, 1280));
    platform->PollInput();
    EXPECT_EQ(platform->Frame().Camera().screenSize, Vec2(720, 1280));
    platform->Frame().FillRect({DrawSpace::Screen}, {{0, 0}, {720, 1280}}, Paint::Solid(Color::White()));
    platform->RequestScreenshot(dir / "portrait.png");
    platform->Render();
    Vec2 shown = PngSize(dir / "portrait.png");
    EXPECT_LE(shown.y, 1280) << shown.x << " x " << shown.y;
    EXPECT_GT(shown.y, 0);
    // The file has the window's real pixels, so the shape is compared and not the size: 450 by 800
    // gives 0.5625, as 720 by 1280 does.
    EXPECT_NEAR(shown.x / shown.y, 720.0f / 1280.0f, 0.01f);
}
