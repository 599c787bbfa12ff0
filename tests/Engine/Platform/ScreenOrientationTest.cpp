/*
 * Follows a request made through Screen until the platform applies it. The setters just store what
 * is wanted; the next StepFrames or PollInput carries it out, and then the size, the UI layout and
 * the listeners change. Screen's state is static, so each test makes a new engine or platform
 * before it relies on the defaults. The sleep timeout takes the same path.
 */
#include "Engine/Render/Screen.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiFactory.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/OffscreenOptions.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

namespace {

// Every orientation the notice told, while it lives.
struct Notices {
    std::vector<ScreenOrientation> told;
    // The handler keeps this object's address, so a Notices must stay where it was built. The list
    // is declared above it and so exists before the handler can be called.
    std::uint64_t id = Screen::OrientationChanged().Add([this](ScreenOrientation o) { told.push_back(o); });
    // Without this the static notice would go on calling into a destroyed list.
    ~Notices() { Screen::OrientationChanged().Remove(id); }
};

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.05f);
    EXPECT_NEAR(actual.y, expected.y, 0.05f);
}

} // namespace

TEST(ScreenOrientation, GameCodeTurnsTheScreenAndTheUiFollowsWithOneNotice) {
    Tests::HeadlessEngine engine;
    auto canvas = UiFactory::CreateCanvas("Screen");
    auto scaler = canvas->GetSceneObject().AddComponent<CanvasScaler>();
    // Listening starts before the first frame, so the check below also shows that starting up
    // sends no notice.
    Notices notices;
    engine.StepFrames(1);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    // The canvas measures in the scaler's reference units, not in the screen's 1280 by 720 pixels.
    ExpectNear(canvas->GetRectTransform().GetSize(), {1920, 1080});

    Screen::SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::Size(), Vec2(1280, 720)) << "applied by the platform, at the next frame";
    engine.StepFrames(3);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(engine.Platform().ScreenSize(), Vec2(720, 1280));
    EXPECT_EQ(Screen::Size(), Vec2(720, 1280));
    // The reference swaps its sides with the screen, so the UI keeps its scale when turned.
    EXPECT_EQ(scaler->ReferenceFor(Screen::Size()), Vec2(1080, 1920));
    ExpectNear(canvas->GetRectTransform().GetSize(), {1080, 1920}); // the UI lays out on the turned screen
    EXPECT_EQ(notices.told, std::vector{ScreenOrientation::Portrait}) << "once, however many frames follow";

    // Landscape right is landscape too: no new size, but a turn all the same.
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    // Each of the two requests gets a frame of its own, since it is a frame that applies it.
    engine.StepFrames(1);
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    engine.StepFrames(1);
    EXPECT_EQ(Screen::Size(), Vec2(1280, 720));
    EXPECT_EQ(notices.told, (std::vector{ScreenOrientation::Portrait, ScreenOrientation::LandscapeLeft,
                                         ScreenOrientation::LandscapeRight}));
    // Compared as numbers because the checks by name would still pass if the enum were reordered.
    EXPECT_EQ(static_cast<int>(ScreenOrientation::Portrait), 1) << "the platform's values";
    EXPECT_EQ(static_cast<int>(ScreenOrientation::LandscapeLeft), 3);
}

TEST(ScreenOrientation, AutoRotationFollowsTheDeviceOnlyToAcceptedTurns) {
    Tests::HeadlessEngine engine;
    Notices notices;
    Screen::SetAutoRotationAccepted(ScreenOrientation::Portrait, false);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    engine.Platform().DeviceTurned(ScreenOrientation::Portrait);
    engine.StepFrames(1);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft) << "portrait is not accepted";
    Screen::SetAutoRotationAccepted(ScreenOrientation::Portrait, true);
    // The device is not turned again: its earlier turn is remembered and applied once portrait is
    // accepted.
    engine.StepFrames(1);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    engine.Platform().DeviceTurned(ScreenOrientation::PortraitUpsideDown);
    engine.StepFrames(1);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait) << "upside down is not accepted at first";
    // The refused turns sent no notice, and the accepted one sent one.
    EXPECT_EQ(notices.told, std::vector{ScreenOrientation::Portrait});
    // The request stays AutoRotation while Orientation gives the side in use.
    EXPECT_EQ(Screen::RequestedOrientation(), ScreenOrientation::AutoRotation);
}

TEST(ScreenOrientation, TheOffscreenWindowSwapsItsSides) {
    auto platform = Platform::Create(Tests::OffscreenOptions());
    Screen::SetOrientation(ScreenOrientation::Portrait);
    // There is no engine here to step, so polling the platform applies the turn by itself.
    platform->PollInput();
    EXPECT_EQ(platform->ScreenSize(), Vec2(720, 1280));
    EXPECT_EQ(Screen::Size(), Vec2(720, 1280));
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    platform->PollInput();
    EXPECT_EQ(platform->ScreenSize(), Vec2(1280, 720));
}

TEST(SleepTimeout, TheSystemIsToldAtTheNextFrameAndHeadlessRecordsIt) {
    {
        Tests::HeadlessEngine engine;
        // Holds no value until a frame has passed the setting on, which differs from holding the
        // default.
        EXPECT_FALSE(engine.Platform().AppliedSleepTimeout());
        engine.StepFrames(1);
        EXPECT_EQ(engine.Platform().AppliedSleepTimeout(), SleepTimeout::SystemSetting);
        Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
        engine.StepFrames(1);
        EXPECT_EQ(engine.Platform().AppliedSleepTimeout(), SleepTimeout::NeverSleep);
    }

    auto offscreen = Platform::Create(Tests::OffscreenOptions());
    // The engine above ended with NeverSleep, so this shows that the static setting is reset and
    // not carried over.
    EXPECT_EQ(Screen::GetSleepTimeout(), SleepTimeout::SystemSetting) << "a new platform starts from the default";
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    offscreen->PollInput();
    EXPECT_EQ(offscreen->AppliedSleepTimeout(), SleepTimeout::NeverSleep);
}
