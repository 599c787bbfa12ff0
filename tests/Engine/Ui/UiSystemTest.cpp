/*
 * Plays clicks, touches and keys on a test screen to see which control gets them, and compares
 * drawn frames to see that work kept from earlier frames does not go stale. Several pointer tests
 * lay buttons of different canvases over each other at one spot, so that sorting order, modals and
 * canvas groups decide who is clicked. The last test turns a frame into lines of text, changes
 * something and compares the result with a frame drawn after everything kept was dropped.
 */
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectMask.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/UiRevision.h"
#include "tests/Engine/Ui/UiTestScreen.h"

#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

struct Counted {
    Ref<Button> button;
    int clicks = 0;
};

// A button that counts its clicks.
std::unique_ptr<Counted> CountedButton(SceneObject& parent, std::string name, Vec2 size = {380, 96}) {
    auto counted = std::make_unique<Counted>();
    counted->button = UiFactory::CreateButton(parent, std::move(name), "PRESS", ButtonStyle::Primary, size);
    counted->button->Clicked().Add([raw = counted.get()] { ++raw->clicks; });
    return counted;
}

} // namespace

TEST(UiSystem, AClickReachesTheTopmostButtonAndNotTheOneBeneath) {
    Tests::UiTestScreen screen;
    auto below = CountedButton(screen.Root(), "Below");
    auto overlay = UiFactory::CreateCanvas("Overlay", 5);
    auto above = CountedButton(overlay->GetSceneObject(), "Above");
    // Neither button is moved after it is created, so this spot lies on both of them and the order
    // of the canvases alone decides.
    Vec2 at = Tests::UiTestScreen::Center(below->button);

    screen.Click(at);
    EXPECT_EQ(above->clicks, 1);
    EXPECT_EQ(below->clicks, 0);

    // A press and its release inside one frame still click.
    screen.Now().Press(MouseButton::Left, at).Release(MouseButton::Left, at);
    screen.Step();
    EXPECT_EQ(above->clicks, 2);

    overlay->SetSortingOrder(-1); // the overlay goes below the screen's canvas
    screen.Click(at);
    EXPECT_EQ(above->clicks, 2);
    EXPECT_EQ(below->clicks, 1);

    // Releasing somewhere else is no click; a finger clicks like the mouse.
    screen.Now().Press(MouseButton::Left, at);
    screen.Step();
    // 400 to the side is beyond the button, whose whole width is 380. The count stays at 1 here,
    // and only the finger's tap brings it to 2.
    screen.Now().Release(MouseButton::Left, at + Vec2{400, 0});
    screen.Step();
    screen.Now().TouchDown(3, at);
    screen.Step();
    screen.Now().TouchUp(3, at);
    screen.Step();
    EXPECT_EQ(below->clicks, 2);
}

TEST(UiSystem, AnOpenModalBlocksWhatLiesBeneath) {
    Tests::UiTestScreen screen;
    auto screenButton = CountedButton(screen.Root(), "ScreenButton");
    auto modal = UiFactory::CreateCanvas("Modal", 10);
    UiFactory::CreateBackdrop(modal->GetSceneObject());
    auto panel = UiFactory::CreatePanel(modal->GetSceneObject(), "Panel", {800, 500});
    auto close = CountedButton(panel->GetSceneObject(), "Close");
    close->button->GetSceneObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, -150});

    Vec2 beneath = Tests::UiTestScreen::Center(screenButton->button);
    screen.Click(beneath);
    EXPECT_EQ(screenButton->clicks, 0) << "the backdrop takes the press";
    // The close button lies 150 lower and is 96 high, so the middle of the panel is bare and the
    // ray stops at the panel itself.
    EXPECT_EQ(screen.ui.Raycast(beneath)->GetName(), "Panel");
    // The panel reaches only 250 up from its centre, so this spot is above it and the backdrop has
    // to take the press.
    screen.Click(beneath + Vec2{0, 300});
    EXPECT_EQ(screenButton->clicks, 0);
    screen.Click(Tests::UiTestScreen::Center(close->button));
    EXPECT_EQ(close->clicks, 1);

    modal->GetSceneObject().SetActive(false);
    screen.Click(beneath);
    EXPECT_EQ(screenButton->clicks, 1);
}

TEST(UiSystem, CanvasGroupsBlockOrPassPointers) {
    struct Case {
        bool interactable;
        bool blocksRaycasts;
        int topClicks;
        int bottomClicks;
    };
    // Blocking alone decides where the press goes: with it off the bottom button is clicked
    // whether the group is interactable or not.
    const Case cases[] = {
        {true, true, 1, 0},  // an ordinary group: the top button takes it
        {false, true, 0, 0}, // locked: it still catches the press, and passes nothing on
        {true, false, 0, 1}, // see-through: the press goes to what lies below
        {false, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "interactable " << c.interactable << ", blocks " << c.blocksRaycasts);
        Tests::UiTestScreen screen;
        auto bottom = CountedButton(screen.Root(), "Bottom");
        auto layer = UiFactory::CreateCanvas("Layer", 1);
        auto group = UiFactory::CreateRect(layer->GetSceneObject(), "Group", {600, 300});
        group->GetSceneObject().AddComponent<CanvasGroup>();
        auto top = CountedButton(group->GetSceneObject(), "Top");
        auto groupComponent = group->GetSceneObject().GetComponent<CanvasGroup>();
        groupComponent->SetInteractable(c.interactable);
        groupComponent->SetBlocksRaycasts(c.blocksRaycasts);

        // The button itself was not locked; its answer takes in the group that holds it.
        EXPECT_EQ(top->button->IsInteractable(), c.interactable);
        screen.Click(Tests::UiTestScreen::Center(top->button));
        EXPECT_EQ(top->clicks, c.topClicks);
        EXPECT_EQ(bottom->clicks, c.bottomClicks);
    }
}

TEST(UiSystem, TwoFingersHoldTwoControlsAtOnce) {
    Tests::UiTestScreen screen;
    auto throttle = UiFactory::CreateSlider(screen.Root(), "Throttle", {96, 600}, SliderDirection::BottomToTop);
    auto yoke = UiFactory::CreateSlider(screen.Root(), "Yoke", {96, 600}, SliderDirection::TopToBottom);
    throttle->GetSceneObject().GetComponent<RectTransform>()->SetAnchoredPosition({-500, 0});
    yoke->GetSceneObject().GetComponent<RectTransform>()->SetAnchoredPosition({500, 0});
    yoke->SetMinValue(-1);
    screen.Step();
    Rect left = RectTransform::Of(throttle->GetSceneObject())->GetWorldRect();
    Rect right = RectTransform::Of(yoke->GetSceneObject())->GetWorldRect();

    screen.Now().TouchDown(1, {left.Center().x, left.min.y + 40}).TouchDown(2, {right.Center().x, right.max.y - 40});
    screen.Step();
    // Both fingers move in each frame. The first travels a full height and ends 40 past the top,
    // which holds its value at 1. The second travels half of the height less 80: at a height of
    // 400 it goes from 40 to 200 below the top, the middle of the track, which is 0 in a range
    // from -1 to 1.
    for (int i = 1; i <= 5; ++i) {
        float t = static_cast<float>(i) / 5;
        screen.Now()
            .TouchMove(1, {left.Center().x, left.min.y + 40 + left.Size().y * t}) // beyond the top at the end
            .TouchMove(2, {right.Center().x, right.max.y - 40 - (right.Size().y - 80) * t * 0.5f});
        screen.Step();
    }
    EXPECT_NEAR(throttle->GetValue(), 1, 0.01f);
    EXPECT_NEAR(yoke->GetValue(), 0, 0.02f);
    // The first finger has left its slider by now, yet the press stays with the control it began
    // on.
    EXPECT_TRUE(throttle->IsPressed());
    EXPECT_TRUE(yoke->IsPressed());
    screen.Now().TouchUp(1, {left.Center().x, left.max.y}).TouchUp(2, right.Center());
    screen.Step();
    EXPECT_FALSE(throttle->IsPressed());
    EXPECT_FALSE(yoke->IsPressed());
}

TEST(UiSystem, TheBackKeyGoesToTheTopmostButtonThatTakesIt) {
    Tests::UiTestScreen screen;
    auto screenBack = CountedButton(screen.Root(), "Back");
    screenBack->button->SetClickOnBackKey(true);
    auto modal = UiFactory::CreateCanvas("Modal", 3);
    auto close = CountedButton(modal->GetSceneObject(), "Close");
    close->button->SetClickOnBackKey(true);
    auto other = CountedButton(modal->GetSceneObject(), "Other"); // does not take the back key

    screen.Key(Key::Escape);
    EXPECT_EQ(close->clicks, 1);
    EXPECT_EQ(screenBack->clicks, 0);
    EXPECT_EQ(other->clicks, 0);

    close->button->SetInteractable(false); // a button that cannot be used passes the key on
    // The second press uses the other key: Escape and Back both count as the back key.
    screen.Key(Key::Back);
    EXPECT_EQ(close->clicks, 1);
    EXPECT_EQ(screenBack->clicks, 1);
}

namespace {

// What a frame drew, command by command: the kind of shape, where, its colour and a text's words.
std::vector<std::string> Drawn(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawCommand& command : list.Commands()) {
        const Affine2& t = command.at.transform;
        const auto* text = std::get_if<TextShape>(&command.shape);
        const auto* fill = std::get_if<FillShape>(&command.shape);
        Color color = text != nullptr ? text->color : fill != nullptr ? fill->paint.color : Color{};
        out.push_back(fmt::format("{} {:.2f} {:.2f} {:.3f} {:.3f} {:.3f} {}", command.shape.index(), t.tx, t.ty, t.a,
                                  color.r, color.a, text != nullptr ? text->text : ""));
    }
    return out;
}

} // namespace

// A still frame keeps what it learnt from the frame before (rows outside a list's mask, an empty row and a
// faded one draw nothing); each kind of change must still show in the very next frame, as in a UI drawn afresh.
TEST(UiSystem, EachChangeShowsInTheNextFrameAsIfDrawnAfresh) {
    using Rows = std::vector<Ref<Image>>;
    // A change gets the list and its twelve rows as they are set up below: some rows near the top
    // draw nothing, each for a reason of its own, and those far down lie outside the mask.
    struct Case {
        const char* what;
        std::function<void(ScrollView&, Rows&)> change;
    };
    // One of the cases captures this by reference, so it has to stay in scope while they run.
    auto label = [](const Ref<Image>& row) { return row->GetSceneObject().GetComponentInChildren<Label>(); };
    const Case cases[] = {
        {"the list scrolls",
         [](ScrollView& list, Rows&) {
             list.GetContent()->SetAnchoredPosition({0, 900});
         }},
        {"the mask is switched off",
         [](ScrollView& list, Rows&) {
             list.GetViewport()->GetSceneObject().GetComponent<RectMask>()->SetEnabled(false);
         }},
        {"a hidden row moves under the first",
         [](ScrollView&, Rows& rows) {
             rows[9]->GetSceneObject().SetParent(Ref<SceneObject>(&rows[0]->GetSceneObject()), false);
             rows[9]->GetRectTransform().SetAnchoredPosition({0, 0});
         }},
        {"a badge made on a hidden row moves to an empty one",
         [](ScrollView&, Rows& rows) {
             // The badge is made where the mask hides it and then moved, so what was learnt about
             // it at its old place must not follow it.
             auto badge = UiFactory::CreateRect(rows[10]->GetSceneObject(), "Badge", {40, 40});
             badge->GetSceneObject().AddComponent<Image>()->SetColor(UiLook::Warning);
             badge->GetSceneObject().SetParent(Ref<SceneObject>(&rows[2]->GetSceneObject()), false);
             badge->SetAnchoredPosition({0, 0});
         }},
        {"the list grows over hidden rows",
         [](ScrollView& list, Rows&) {
             RectTransform::Of(list.GetSceneObject())->SetSize({600, 1400});
         }},
        {"a row's colour changes", [](ScrollView&, Rows& rows) { rows[0]->SetColor(UiLook::Danger); }},
        {"an inactive row is shown", [](ScrollView&, Rows& rows) { rows[1]->GetSceneObject().SetActive(true); }},
        {"a switched-off image is switched on", [](ScrollView&, Rows& rows) { rows[2]->SetEnabled(true); }},
        {"an empty text is set", [&](ScrollView&, Rows& rows) { label(rows[2])->SetText("NEW"); }},
        {"a faded group shows",
         [](ScrollView&, Rows& rows) { rows[3]->GetSceneObject().GetComponent<CanvasGroup>()->SetAlpha(1); }},
        {"a graphic is added to an empty row",
         [](ScrollView&, Rows& rows) {
             UiFactory::CreateRect(rows[2]->GetSceneObject(), "Badge", {40, 40})
                 ->GetSceneObject()
                 .AddComponent<Image>()
                 ->SetColor(UiLook::Warning);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new screen, since its change would otherwise carry over into the next.
        Tests::UiTestScreen screen;
        auto list = UiFactory::CreateScrollView(screen.Root(), "List", {600, 400});
        Rows rows;
        for (int i = 0; i < 12; ++i) {
            auto row = UiFactory::CreatePanel(list->GetContent()->GetSceneObject(), fmt::format("Row{}", i), {0, 150});
            UiFactory::CreateLabel(row->GetSceneObject(), "Name", fmt::format("ROW {}", i));
            rows.push_back(row);
        }
        // Row 1 is inactive, row 2 has its image off and its text empty, and row 3 is faded out by
        // its group.
        rows[1]->GetSceneObject().SetActive(false);
        rows[2]->SetEnabled(false);
        label(rows[2])->SetText("");
        rows[3]->GetSceneObject().AddComponent<CanvasGroup>()->SetAlpha(0);
        auto clock = UiFactory::CreateLabel(screen.Root(), "Clock", "12:00");
        auto frame = [&] {
            DrawList drawn;
            screen.ui.PollInput();
            screen.ui.Draw(drawn);
            return Drawn(drawn);
        };
        // The first frame builds up what is kept. The clock then changes and changes back, so the
        // third frame shows the same words as the first but comes after changes outside the list.
        frame();
        // What is kept of the list outlives a change elsewhere on the screen.
        clock->SetText("12:01");
        frame();
        clock->SetText("12:00");
        std::vector<std::string> still = frame();
        c.change(*list, rows);
        std::vector<std::string> changed = frame();
        // Both checks are needed. The first shows that the change is seen at all; the second that
        // nothing old was left in the frame, since the one after the bump is drawn from scratch.
        EXPECT_NE(changed, still);
        UiRevision::Bump(); // as if all of it changed: nothing kept
        EXPECT_EQ(changed, frame());
    }
}
