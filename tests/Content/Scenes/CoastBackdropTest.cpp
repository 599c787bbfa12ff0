#include "Content/Scenes/CoastBackdrop.h"

#include "Content/RegisterContent.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Ui/StartedEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The interface's panel over the world, in screen pixels.
struct Panel : IDrawSource {
    void Draw(DrawList& list) override {
        Vec2 screen = list.Camera().screenSize;
        Rect panel{{32, screen.y - 32 - 84}, {32 + 330, screen.y - 32}};
        list.FillRect({DrawSpace::Screen, 0, 0, Affine2::Translation({0, -4})}, panel,
                      Paint::Solid(Color::Black().WithAlpha(0.18f)), 24);
        list.FillRect({DrawSpace::Screen, 0, 1}, panel, Paint::Solid(Color::White().WithAlpha(0.96f)), 24);
        list.Text({DrawSpace::Screen, 0, 2, Affine2::Translation({panel.min.x + 26, panel.max.y - 30})},
                  {"SKYVORA AIR", FontFace::SansBold, 26, Color::FromRgb(0x1B2430), {0, 0.5f}});
        list.Text({DrawSpace::Screen, 0, 2, Affine2::Translation({panel.min.x + 26, panel.min.y + 26})},
                  {"ALT 1250 FT   SPD 152 KT", FontFace::SansMono, 18, Color::FromRgb(0x2E7DF6), {0, 0.5f}});
    }
};

} // namespace

// Kept for a person to look at (artefacts/LookScene.png beside the tests), not compared: the game's look.
TEST(CoastBackdrop, LookSceneScreenshotOffscreen) {
    Tests::LogCapture log;
    Content::RegisterContent();
    HeadlessDriver driver;
    auto platform = Platform::Create(Tests::OffscreenOptions());
    Panel panel;
    platform->AddDrawSource(panel);
    Engine::StartedEngine started(driver.GetRuntime(), *platform);

    auto backdrop = Content::Scenes::BuildCoastBackdrop(VectorSpriteRegistry::Shared());
    constexpr int Frames = 40;
    // The picture catches the aircraft climbing over the runway threshold, its trail laid out behind it.
    backdrop.flight->startSeconds = backdrop.flight->SecondsAt(2) - Frames * HeadlessDriver::FrameSeconds;
    for (int frame = 0; frame < Frames; ++frame) {
        if (frame == Frames - 1) { // drawing in software is slow: only the frame of the picture is drawn
            driver.Loop().SetHeadless(false);
            platform->RequestScreenshot("artefacts/LookScene.png");
        }
        driver.StepFrames(1);
    }
    EXPECT_EQ(platform->LastScreenshotWritten(), true);
    EXPECT_GT(platform->LastRender().commands, 20);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}
