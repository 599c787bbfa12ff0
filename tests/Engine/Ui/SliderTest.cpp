/*
 * Checks how clicks, drags and code set a slider's value and when listeners hear of it. Pointer
 * positions are derived from the parent of the handle's rectangle, since that is the stretch the
 * value is measured along. A value is held to the range, and where asked for to whole numbers, and
 * is reported only if it then differs from the old one.
 */
#include "Engine/Ui/Slider.h"

#include "Engine/Ui/PointerEventTrigger.h"
#include "tests/Engine/Ui/UiTestScreen.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

TEST(Slider, PressingAndDraggingSetTheValueAndReportEveryChange) {
    Tests::UiTestScreen screen;
    auto slider = UiFactory::CreateSlider(screen.Root(), "Volume", {480, 56});
    std::vector<float> heard;
    slider->ValueChanged().Add([&](float value) { heard.push_back(value); });
    Rect track = RectTransform::Of(*slider->GetHandleRect()->GetSceneObject().GetParentPointer())->GetWorldRect();

    screen.Click({track.min.x + track.Size().x * 0.75f, track.Center().y}); // a jump to where it was pressed
    EXPECT_NEAR(slider->GetValue(), 0.75f, 1e-4f);
    ASSERT_EQ(heard.size(), 1u);

    // Taken by the handle it keeps the spot under the finger, and stops at the end.
    Vec2 handle = Tests::UiTestScreen::Center(slider->GetHandleRect());
    // Had the handle jumped to the pointer, the value would come out at 0.25 plus 5 over the
    // track's width. The offset of the grip is kept, so half a track to the left gives 0.75 - 0.5.
    screen.Drag(handle + Vec2{5, 0}, handle + Vec2{5 - track.Size().x * 0.5f, 0});
    EXPECT_NEAR(slider->GetValue(), 0.25f, 1e-3f);
    screen.Drag(Tests::UiTestScreen::Center(slider->GetHandleRect()), {track.max.x + 200, track.Center().y});
    EXPECT_EQ(slider->GetValue(), 1);
    EXPECT_EQ(heard.back(), 1);

    size_t before = heard.size();
    slider->SetValue(1); // the value it has: nothing to report
    slider->SetValue(7); // clamped to the maximum it already has
    EXPECT_EQ(heard.size(), before);
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(heard.size(), before);
    slider->SetValue(0.2f); // code reports like a finger
    EXPECT_EQ(heard.back(), 0.2f);
    // The fill reaches the value and the handle stands at it.
    EXPECT_NEAR(slider->GetFillRect()->GetAnchorMax().x, 0.2f, 1e-6f);
    EXPECT_NEAR(slider->GetHandleRect()->GetAnchorMin().x, 0.2f, 1e-6f);
}

TEST(Slider, ClampsToItsRangeAndToWholeNumbersAlongItsDirection) {
    Tests::UiTestScreen screen;
    auto flaps = UiFactory::CreateSlider(screen.Root(), "Flaps", {80, 400}, SliderDirection::TopToBottom);
    flaps->SetMaxValue(3);
    flaps->SetWholeNumbers(true);
    auto trigger = flaps->GetSceneObject().AddComponent<PointerEventTrigger>();
    std::vector<std::string> events;
    trigger->On(PointerEventType::BeginDrag).Add([&](const PointerEventData&) { events.push_back("begin"); });
    trigger->On(PointerEventType::EndDrag).Add([&](const PointerEventData&) { events.push_back("end"); });
    Rect area = RectTransform::Of(*flaps->GetHandleRect()->GetSceneObject().GetParentPointer())->GetWorldRect();

    screen.Click({area.Center().x, area.max.y - 1});
    EXPECT_EQ(flaps->GetValue(), 0) << "the top is the minimum";
    // 0.6 of the range from 0 to 3 is 1.8, which rounds to 2.
    screen.Drag({area.Center().x, area.max.y - 1}, {area.Center().x, area.min.y + area.Size().y * 0.4f});
    EXPECT_EQ(flaps->GetValue(), 2) << "0.6 of the way down rounds to stage 2";
    // One pair only: the click before the drag did not count as one, though the trigger was
    // already listening.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"})) << "a trigger beside the slider hears the drag";

    flaps->SetInteractable(false);
    screen.Click({area.Center().x, area.max.y - 1});
    EXPECT_EQ(flaps->GetValue(), 2) << "a slider that cannot be used keeps its value";
    // Locking stops the pointer, not code: 2 is below the new minimum, is lifted to 2.5 and rounds
    // to 3.
    flaps->SetMinValue(2.5f);
    EXPECT_EQ(flaps->GetValue(), 3);
}
