/*
 * Takes a real window through a change of orientation and back, checking at three points that no
 * edge hangs off the display. A helper compares the two rectangles and puts both in its failure
 * text. The test clicks its way from flight to the briefing panel and on to the main menu, so each
 * stage depends on the one before.
 */
#include "Engine/Platform/Platform.h"
#include "Engine/Render/Screen.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Ui/PostFlight/TransportBriefingPanel.h"
#include "tests/Game/FlightGame.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

::testing::AssertionResult LiesOnTheDisplay(const Engine::Platform& platform) {
    const auto placement = platform.Placement();
    // An unknown place is a failure, so a platform that cannot report one does not pass unnoticed.
    if (!placement) {
        return ::testing::AssertionFailure() << "the window's place is unknown";
    }
    const Engine::Rect& window = placement->window;
    const Engine::Rect& display = placement->display;
    auto describe = [](const Engine::Rect& r) {
        return fmt::format("({}, {})-({}, {})", r.min.x, r.min.y, r.max.x, r.max.y);
    };
    // Touching edges count as on the display: if it ends at x 1600, a window ending at 1600 passes
    // and one ending at 1601 fails.
    if (window.min.x < display.min.x || window.min.y < display.min.y || window.max.x > display.max.x ||
        window.max.y > display.max.y) {
        return ::testing::AssertionFailure() << "window " << describe(window) << " on display " << describe(display);
    }
    return ::testing::AssertionSuccess();
}

// Needs a display (xvfb-run -a -s "-screen 0 1600x900x24": a display the portrait window must shrink on, away from
// where the landscape one stood); skipped without one.
TEST(WindowPlacement, TheWindowStaysOnTheDisplayThroughThePortraitBriefingAndBack) {
    if (Engine::Platform::DrawingKindForThisMachine() != Engine::PlatformKind::Window) {
        GTEST_SKIP() << "no display";
    }
    Engine::PlatformOptions options = Tests::OffscreenOptions();
    options.kind = Engine::PlatformKind::Window;
    options.vsync = false;
    std::unique_ptr<Tests::FlightGame> game;
    // A game that cannot be built skips the test with the reason. The pointer is declared outside
    // so that the game outlives the try block.
    try {
        game = std::make_unique<Tests::FlightGame>(options);
    } catch (const std::exception& error) {
        GTEST_SKIP() << error.what();
    }
    auto mode = game->Fly();
    ASSERT_TRUE(mode);
    Tests::ScreenDriver driver(game->engine);
    EXPECT_TRUE(LiesOnTheDisplay(game->engine.Platform()));

    driver.Click("AirportUi/Canvas/Standby/Exit Button/Exit");
    ASSERT_TRUE(mode->BriefingPanel());
    game->engine.StepSeconds(0.5);
    // Asserted first, since a window that never turned would pass the next check without proving
    // anything.
    ASSERT_EQ(Engine::Screen::Orientation(), Engine::ScreenOrientation::Portrait);
    EXPECT_TRUE(LiesOnTheDisplay(game->engine.Platform())) << "portrait";

    driver.Click("TransportBriefingPanel/Panel/Next Button");
    ASSERT_TRUE(game->StepUntilMode<Source::System::MainMenuGameMode>());
    game->engine.StepFrames(2);
    ASSERT_EQ(Engine::Screen::Orientation(), Engine::ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(LiesOnTheDisplay(game->engine.Platform())) << "back in landscape";
}

} // namespace
