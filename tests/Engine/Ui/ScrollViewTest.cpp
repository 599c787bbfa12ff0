/*
 * Drives scrollable lists with simulated drags, clicks and wheel turns and reads back the
 * normalized position, which is 1 at the top of a vertical list and 0 at its bottom. The tests
 * share one helper that fills a list with buttons and counts their clicks, so a scroll can be told
 * from a press. Expected positions come from the distance moved over the scrollable length, which
 * is 1376 - 600 = 776 units.
 */
#include "Engine/Ui/ScrollView.h"

#include "Engine/Ui/Button.h"
#include "tests/Engine/Ui/UiTestScreen.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A list 600 units tall showing ten rows of 120 (with its padding and spacing 1376 tall).
Ref<ScrollView> List(Tests::UiTestScreen& screen, int& clicks) {
    auto scroll = UiFactory::CreateScrollView(screen.Root(), "List", {500, 600});
    for (int i = 0; i < 10; ++i) {
        auto row = UiFactory::CreateButton(scroll->GetContent()->GetSceneObject(), "Row" + std::to_string(i), "ROW",
                                           ButtonStyle::Neutral, {400, 120});
        // The handler holds the caller's counter by reference, so the counter has to live as long
        // as the rows can be clicked.
        row->Clicked().Add([&clicks] { ++clicks; });
    }
    screen.Step();
    return scroll;
}

} // namespace

TEST(ScrollView, ADragScrollsItAndTakesThePointerFromTheButtonsItHolds) {
    Tests::UiTestScreen screen;
    int clicks = 0;
    auto scroll = List(screen, clicks);
    EXPECT_NEAR(scroll->GetContent()->GetSize().y, 1376, 0.01f);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1, 1e-4f) << "it starts at the top";

    Vec2 middle = Tests::UiTestScreen::Center(scroll);
    // Without inertia the list stays where the drag left it, so the distance can be checked: 200
    // on the screen are 300 units here, and 1 - 300 / 776 is about 0.613.
    scroll->SetInertia(false);
    screen.Drag(middle, middle + Vec2{0, 200}); // 300 reference units up, starting on a row
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->GetContent()->GetSceneObject().GetComponentInChildren<Button>()->IsPressed());
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1 - 300.0f / 776, 1e-3f) << "the content follows the finger";

    scroll->SetInertia(true);
    // 60 more units bring it to about 0.54; the glide then has to carry it at least another 0.1 of
    // the range, some 78 units.
    screen.Drag(middle, middle + Vec2{0, 40}, 2);
    float afterDrag = scroll->GetVerticalNormalizedPosition();
    screen.Step(20); // it glides on after the release, slowing down
    EXPECT_LT(scroll->GetVerticalNormalizedPosition(), afterDrag - 0.1f);
    screen.Step(300);
    EXPECT_EQ(scroll->GetVelocity(), Vec2());
    EXPECT_GE(scroll->GetVerticalNormalizedPosition(), 0) << "it came to rest within its ends";

    // Pulled beyond its top it stretches, then springs back.
    scroll->SetVerticalNormalizedPosition(1);
    screen.Drag(middle, middle - Vec2{0, 150});
    EXPECT_GT(scroll->GetVerticalNormalizedPosition(), 1);
    screen.Step(60);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1, 1e-3f);

    scroll->SetVerticalNormalizedPosition(0);
    Rect view = RectTransform::Of(scroll->GetViewport()->GetSceneObject())->GetWorldRect();
    Rect content = scroll->GetContent()->GetWorldRect();
    EXPECT_NEAR(content.min.y, view.min.y, 0.01f) << "0 shows the bottom end";

    screen.Click(middle);
    EXPECT_EQ(clicks, 1) << "a tap without a drag still clicks the row";
    // Rows scrolled out of the view are hidden by its mask and take no press.
    Vec2 aboveView{middle.x, view.max.y + 20};
    // The content has to reach up to this point, or the missed raycast would only show that
    // nothing lies there.
    ASSERT_GT(content.max.y, aboveView.y);
    EXPECT_FALSE(screen.ui.Raycast(aboveView));
}

TEST(ScrollView, ClampedContentNeverLeavesItsEnds) {
    Tests::UiTestScreen screen;
    int clicks = 0;
    auto scroll = List(screen, clicks);
    scroll->SetMovementType(ScrollMovement::Clamped);
    Vec2 middle = Tests::UiTestScreen::Center(scroll);
    // At the top a downward drag has nowhere to go, and the upward one below, 3000 units long, is
    // far more than the 776 there are.
    screen.Drag(middle, middle - Vec2{0, 150});
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1, 1e-4f);
    screen.Drag(middle, middle + Vec2{0, 2000});
    screen.Step(10);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0, 1e-4f);
}

TEST(ScrollView, TheWheelOverItScrollsItByStepsWithinItsEnds) {
    Tests::UiTestScreen screen;
    int clicks = 0;
    auto scroll = List(screen, clicks);
    const Vec2 middle = Tests::UiTestScreen::Center(scroll);
    // Both turns fall into one frame and add up to three notches.
    screen.Now().MovePointer(middle).TurnWheel({0, -1}).TurnWheel({0, -2});
    screen.Step();
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1 - 3 * ScrollView::WheelStep / 776, 1e-3f)
        << "towards the player: further down the list, every notch of the frame";
    screen.Now().TurnWheel({0, 1});
    screen.Step();
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1 - 2 * ScrollView::WheelStep / 776, 1e-3f);
    screen.Now().TurnWheel({0, -40});
    screen.Step(30);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0, 1e-4f) << "no further than its end";
    // At the bottom end an upward turn would show at once if the list took it.
    screen.Now().MovePointer({5, 5}).TurnWheel({0, 5});
    screen.Step();
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0, 1e-4f) << "the wheel elsewhere leaves it";
    EXPECT_EQ(clicks, 0);

    // A sideways list takes the ordinary wheel: towards the player moves on to its right.
    auto row = UiFactory::CreateScrollView(screen.Root(), "Row", {500, 150}, false);
    for (int i = 0; i < 10; ++i) {
        UiFactory::CreateButton(row->GetContent()->GetSceneObject(), "Item" + std::to_string(i), "ITEM",
                                ButtonStyle::Neutral, {120, 120});
    }
    screen.Step();
    ASSERT_NEAR(row->GetHorizontalNormalizedPosition(), 0, 1e-4f);
    screen.Now().MovePointer(Tests::UiTestScreen::Center(row)).TurnWheel({0, -1});
    screen.Step();
    EXPECT_GT(row->GetHorizontalNormalizedPosition(), 0.01f);
}
