/*
 * Exercises three interface widgets inside a headless engine that the tests step by hand, so each
 * result depends on counted frames rather than real time. The scroller tests share one fixture,
 * which builds a list, lets it run for two frames and measures where its rows lie before anything
 * scrolls. Expected positions come from those measurements, and guard assertions first confirm
 * that the layout makes the case meaningful. The grid and loading bar tests build their own small
 * canvases and read the result back from the engine component that the widget drives.
 */
#include "Engine/Render/Screen.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/GridLayoutGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/UiFactory.h"
#include "Ovreline/Tools/LevelLoadProgress.h"
#include "Source/Ui/Widgets/DynamicGridLayout.h"
#include "Source/Ui/Widgets/LoadingScreenBar.h"
#include "Source/Ui/Widgets/RectScroller.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Source::Ui::Widgets::RectScroller;

/// A 600 tall view over a list of 20 rows of 100, and its scroller (half a second, no gap, the target at the top).
struct ScrollList {
    ScrollList() {
        auto canvas = Engine::UiFactory::CreateCanvas("Screen");
        view = Engine::UiFactory::CreateScrollView(canvas->GetSceneObject(), "List", {400, 600});
        for (int i = 0; i < 20; ++i) {
            rows.emplace_back(Engine::UiFactory::CreateRect(view->GetContent()->GetSceneObject(),
                                                            "Row" + std::to_string(i), {400, 100})
                                  ->GetSceneObject());
        }
        scroller = view->GetSceneObject().AddComponent<RectScroller>();
        scroller->scrollRect = view;
        scroller->scrollbar = view->GetViewport();
        scroller->scrollContent = view->GetContent();
        scroller->scrollDuration = 0.5f;
        // The frames must run after the rows and the scroller's fields are in place and before the
        // measuring below, because the offsets stay fixed from then on.
        engine.StepFrames(2);
        const Engine::SceneObject& space = view->GetViewport()->GetSceneObject();
        const float top = space.InverseTransformPoint(view->GetContent()->GetSceneObject().GetPosition()).y;
        for (const auto& row : rows) {
            // Both points are taken in the viewport's space, where y grows upwards, so a row
            // further down the list gets a larger positive offset.
            offsets.push_back(top - space.InverseTransformPoint(row->GetPosition()).y);
        }
    }
    // Zero is the top of the list, and the value grows as the content moves up to show later rows.
    float ContentY() const { return view->GetContent()->GetAnchoredPosition().y; }
    /// How far the content moves to bring row `i` to the view's top, measured before any scroll.
    float Offset(int i) const { return offsets[static_cast<std::size_t>(i)]; }
    // The largest scroll that still fills the view. If the content is just its rows, that is 20 *
    // 100 - 600 = 1400.
    float Furthest() const { return view->GetContent()->GetSize().y - view->GetViewport()->GetSize().y; }

    // Declared first, so it exists before the constructor body creates scene objects and is
    // destroyed only after the references below are released.
    Tests::HeadlessEngine engine;
    Engine::Ref<Engine::ScrollView> view;
    std::vector<Engine::Ref<Engine::SceneObject>> rows;
    Engine::Ref<RectScroller> scroller;
    std::vector<float> offsets;
};

TEST(RectScroller, BringsARowToTheTopAndStopsAtTheListsEnds) {
    ScrollList list;
    ASSERT_GT(list.Furthest(), 1000);
    list.scroller->ScrollTo(list.rows[5]);
    // One second is twice the scroll duration, so the movement has finished when the position is
    // read.
    list.engine.StepSeconds(1);
    ASSERT_GT(list.Offset(5), 500);
    EXPECT_NEAR(list.ContentY(), list.Offset(5), 0.01f) << "row 5 at the top of the view";

    // About 1800 of content lies above row 18, more than the roughly 1400 the list can move, so
    // the end limit decides the result.
    list.scroller->ScrollTo(list.rows[18]);
    list.engine.StepSeconds(1);
    EXPECT_NEAR(list.ContentY(), list.Furthest(), 0.01f) << "the content's end at the view's end, not beyond";

    // A target above the top (a gap larger than the row's place) stops at the top.
    list.scroller->spaceGapOnTop = 300;
    list.scroller->ScrollTo(list.rows[1]);
    // Confirms the premise: without the limit the target would be negative, as a row about 100
    // down less a gap of 300 gives about -200.
    ASSERT_LT(list.Offset(1) - 300, 0);
    EXPECT_FLOAT_EQ(list.scroller->TargetPosition(*list.rows[1]).y, 0);
    list.engine.StepSeconds(1);
    EXPECT_NEAR(list.ContentY(), 0, 0.01f);
}

TEST(RectScroller, ASecondScrollGoesOnFromWhereTheContentIs) {
    ScrollList list;
    list.scroller->ScrollTo(list.rows[10]);
    // Half of the 0.5 second duration, so the first scroll is still under way when the second one
    // starts.
    list.engine.StepSeconds(0.25);
    const float midway = list.ContentY();
    // Being more than 10 from the start gives the tolerance of 10 below its meaning, since a jump
    // back to 0 would fall outside it.
    ASSERT_GT(midway, 10);
    ASSERT_LT(midway, list.Offset(10) - 1);
    list.scroller->ScrollTo(list.rows[2]);
    // Two frames are only 1/30 of a second, enough to show the direction of movement but too short
    // to get far from `midway`.
    list.engine.StepFrames(2);
    EXPECT_NEAR(list.ContentY(), midway, 10) << "no jump back to the start";
    EXPECT_LT(list.ContentY(), midway) << "on its way to the new target";
    list.engine.StepSeconds(1);
    EXPECT_NEAR(list.ContentY(), list.Offset(2), 0.01f);
}

TEST(RectScroller, SnapsToTheTopWhenActivatedIfAsked) {
    ScrollList list;
    // Starts at the bottom, the opposite end from the expected 1, so the check cannot pass on the
    // initial position.
    list.view->SetVerticalNormalizedPosition(0);
    list.scroller->snapToTopOnEnable = true;
    // The scroller was already active when the flag was set, so the object is switched off and on
    // to activate it again. No frame is stepped before the check, so the snap has to happen during
    // activation itself.
    list.view->GetSceneObject().SetActive(false);
    list.view->GetSceneObject().SetActive(true);
    EXPECT_FLOAT_EQ(list.view->GetVerticalNormalizedPosition(), 1);
}

TEST(DynamicGridLayout, WidensTheHorizontalSpacingWithTheScreensAspect) {
    // The spacing is width / height * width * factor: 1080 / 2340 * 1080 * 0.01 is about 4.985.
    EXPECT_NEAR(Source::Ui::Widgets::DynamicGridLayout::HorizontalSpacing(1080, 2340, 0.01f), 4.98f, 0.005f);

    Engine::PlatformOptions portrait;
    portrait.orientation = Engine::ScreenOrientation::Portrait;
    // The size is given for landscape even though the screen starts in portrait, and the assertion
    // below confirms that the sides are swapped.
    portrait.landscapeSize = {2340, 1080};
    Tests::HeadlessEngine engine({}, portrait);
    ASSERT_EQ(Engine::Screen::Size(), Engine::Vec2(1080, 2340));
    auto canvas = Engine::UiFactory::CreateCanvas("Screen");
    auto grid = Engine::UiFactory::CreateRect(canvas->GetSceneObject(), "Grid", {800, 800});
    // The x of 0 shows that the widget writes the horizontal spacing, and the y of 12 shows that
    // it leaves the vertical one alone.
    grid->GetSceneObject().AddComponent<Engine::GridLayoutGroup>()->SetSpacing({0, 12});
    grid->GetSceneObject().AddComponent<Source::Ui::Widgets::DynamicGridLayout>();
    engine.StepFrames(1);
    const auto* layout = grid->GetSceneObject().GetComponent<Engine::GridLayoutGroup>().TryGet();
    EXPECT_NEAR(layout->GetSpacing().x, 4.98f, 0.005f);
    EXPECT_FLOAT_EQ(layout->GetSpacing().y, 12);
    engine.Platform().SetOrientation(Engine::ScreenOrientation::LandscapeLeft); // turned: it follows at once
    engine.StepFrames(1);
    // The same formula with the sides swapped: 2340 / 1080 * 2340 * 0.01 is 50.7, about ten times
    // the portrait value.
    EXPECT_NEAR(layout->GetSpacing().x, 2340.0f / 1080 * 2340 * 0.01f, 0.01f);
}

TEST(LoadingScreenBar, FillsWithTheLoadProgressWhileItLives) {
    Tests::HeadlessEngine engine;
    auto canvas = Engine::UiFactory::CreateCanvas("Loading");
    auto filler = Engine::UiFactory::CreatePanel(canvas->GetSceneObject(), "Filler", {400, 20});
    // Taken before the bar exists, so the final comparison shows that the bar removed its own
    // subscription, whatever others are present.
    const std::size_t before = Ovreline::Tools::LevelLoadProgress::yourActions.Count();
    auto bar = canvas->GetSceneObject().AddComponent<Source::Ui::Widgets::LoadingScreenBar>();
    bar->loadingBarFiller = filler;
    Ovreline::Tools::LevelLoadProgress::OnProgress(0.4f);
    EXPECT_FLOAT_EQ(filler->GetFillAmount(), 0.4f);
    // Progress beyond 1 must end as a full bar, not as a fill amount of 7.
    Ovreline::Tools::LevelLoadProgress::OnProgress(7);
    EXPECT_FLOAT_EQ(filler->GetFillAmount(), 1);
    // Destroyed immediately because no frame is stepped before the subscriptions are counted.
    Engine::DestroyImmediate(*bar);
    EXPECT_EQ(Ovreline::Tools::LevelLoadProgress::yourActions.Count(), before);
}

} // namespace
