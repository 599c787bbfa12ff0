/*
 * Checks where rectangles land: from anchors, pivot and offsets within a parent, after the parent
 * or the object itself changes, and under canvases that follow the screen. The tests build
 * rectangles below the canvas of a UiTestScreen and compare local or world positions with figures
 * worked out by hand. World figures are in screen pixels, so under the scaled canvas they are the
 * local ones times its scale factor.
 */
#include "Engine/Render/Screen.h"
#include "Engine/Ui/CanvasScaler.h"
#include "tests/Engine/Ui/UiTestScreen.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Compares corner by corner with a tolerance, since anchors and scales leave small rounding
// differences.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 0.01f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 0.01f);
}

} // namespace

TEST(RectTransform, AnchorsPivotAndAnchoredPositionPlaceTheRectangle) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected; // in the parent's units, parent 400x200 with its pivot at its centre
    };
    // The parent spans -200..200 by -100..100. In the top-left case the anchor is (-200, 100) and
    // the offset (16, -8) puts the pivot at (-184, 92), from where the size reaches right and down
    // to (-84, 42). With stretched anchors the size is added to the parent's: 400 - 40 gives a
    // width of 360.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {{-40, -5}, {60, 45}}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {16, -8}, {100, 50}, {{-184, 42}, {-84, 92}}},
        {"bottom-right, pivot right", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {80, 40}, {{120, -100}, {200, -60}}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {{-180, -90}, {180, 90}}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {{-200, 60}, {200, 90}}},
    };
    Tests::UiTestScreen screen;
    auto parent = UiFactory::CreateRect(screen.Root(), "Parent", {400, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto rect = UiFactory::CreateRect(parent->GetSceneObject(), c.what);
        rect->SetPlacement(c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta);
        // Set after the placement, so changing the pivot must keep the anchored position and move
        // the rectangle around it.
        rect->SetPivot(c.pivot);
        Rect local = rect->GetRect();
        Vec2 at = rect->GetSceneObject().GetLocalPosition();
        // GetRect is measured from the object's own pivot; adding the local position brings it
        // into the parent's units.
        ExpectRect({local.min + at, local.max + at}, c.expected);
    }
}

TEST(RectTransform, FollowsItsParentAndTakesInDirectMoves) {
    Tests::UiTestScreen screen;
    auto parent = UiFactory::CreateRect(screen.Root(), "Parent", {400, 200});
    auto child = UiFactory::CreateRect(parent->GetSceneObject(), "Child", {50, 50});
    child->SetAnchors({1, 1}, {1, 1});
    parent->SetSize({600, 300});
    EXPECT_EQ(child->GetSceneObject().GetLocalPosition(), Vec2(300, 150)) << "anchored to the grown corner";

    child->GetSceneObject().SetLocalPosition({280, 120}); // as a gauge label places itself
    // The move is taken in as an offset from the anchor at (300, 150), so it survives the next
    // resize: the corner goes to (200, 100) and the child to (180, 70).
    EXPECT_EQ(child->GetAnchoredPosition(), Vec2(-20, -30));
    parent->SetSize({400, 200});
    EXPECT_EQ(child->GetSceneObject().GetLocalPosition(), Vec2(180, 70));

    // The margins are left and bottom, then right and top: 400 - 10 - 30 = 360 wide and 200 - 20 -
    // 40 = 140 high.
    child->Stretch({10, 20}, {30, 40});
    EXPECT_EQ(child->GetSize(), Vec2(360, 140));
    ExpectRect(child->GetWorldRect(), {Tests::UiTestScreen::Center(*parent) + Vec2{-190, -80} * (2.0f / 3),
                                       Tests::UiTestScreen::Center(*parent) + Vec2{170, 60} * (2.0f / 3)});
}

TEST(Canvas, ANestedCanvasLeftWithoutACanvasAboveIsPlacedOverTheScreenAtTheNextFrame) {
    Tests::UiTestScreen screen;
    auto panel = UiFactory::CreateRect(screen.Root(), "Panel", {400, 300});
    auto nested = panel->GetSceneObject().AddComponent<Canvas>();
    screen.Step(3); // settled: the frames find nothing to place again
    ASSERT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(nested->GetRectTransform().GetSize(), Vec2(400, 300));

    // Removes the canvas component alone; its object stays, and with it the panel and the nested
    // canvas below.
    Destroy(*screen.canvas);
    screen.Step(2);
    ASSERT_TRUE(nested->IsRootCanvas());
    EXPECT_EQ(nested->GetRectTransform().GetSize(), Vec2(1280, 720)); // no scaler: screen pixels
    EXPECT_EQ(nested->GetSceneObject().GetPosition(), Vec2(640, 360));
}

TEST(CanvasScaler, FitsTheReferenceResolutionInBothOrientations) {
    struct Case {
        Vec2 screen;
        float scale;
        Vec2 canvas;
    };
    // The reference turns with the screen, 1920x1080 or 1080x1920. For 2340x1080 the ratios are
    // 1.21875 and 1, and the scale is their geometric mean, about 1.10397; the canvas size is the
    // screen divided by it.
    const Case cases[] = {
        {{1280, 720}, 2.0f / 3, {1920, 1080}},
        {{720, 1280}, 2.0f / 3, {1080, 1920}},
        {{1920, 1080}, 1, {1920, 1080}},
        {{2340, 1080}, 1.10397f, {2119.62f, 978.29f}}, // a wide phone: width and height blended
        {{1080, 2340}, 1.10397f, {978.29f, 2119.62f}},
    };
    Tests::UiTestScreen screen;
    auto corner = UiFactory::CreateRect(screen.Root(), "TopRight", {100, 100});
    corner->SetAnchors({1, 1}, {1, 1});
    // With its pivot in the same corner as its anchor, the box ends exactly at the canvas edge; a
    // centred pivot would leave half of it outside.
    corner->SetPivot({1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        Screen::SetSize(c.screen);
        // Applies the new size at once, without a frame step, so it has to come after SetSize and
        // before the canvas is read.
        Canvas::FollowScreen();
        EXPECT_NEAR(screen.canvas->GetScaleFactor(), c.scale, 1e-4f);
        Vec2 size = screen.canvas->GetRectTransform().GetSize();
        EXPECT_NEAR(size.x, c.canvas.x, 0.05f);
        EXPECT_NEAR(size.y, c.canvas.y, 0.05f);
        // A corner anchored element ends at the screen's corner, and is scaled with the canvas.
        Rect box = corner->GetWorldRect();
        EXPECT_NEAR(box.max.x, c.screen.x, 0.01f);
        EXPECT_NEAR(box.max.y, c.screen.y, 0.01f);
        EXPECT_NEAR(box.Size().x, 100 * c.scale, 0.01f);
    }
}
