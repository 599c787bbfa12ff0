/*
 * Builds small groups of rectangles, lays them out and compares the places and sizes of the
 * children with values worked out by hand. The grid and row tests call RebuildImmediate on a
 * single group, while the fitter and rebuilder tests let Step lay out the canvas as in a running
 * UI. Corners turns the children's local positions, which grow upwards from the parent's pivot,
 * into distances from the group's top-left corner, so the expected values read like a drawing. The
 * last test counts placements to show how little is laid out after a change.
 */
#include "Engine/Ui/LayoutGroup.h"

#include "Engine/Ui/ContentSizeFitter.h"
#include "Engine/Ui/GridLayoutGroup.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/LayoutRebuilder.h"
#include "Engine/Ui/UiRevision.h"
#include "tests/Engine/Ui/UiTestScreen.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

namespace {

// The top-left corner of each child, from the group's top-left corner (x right, y down).
std::vector<Vec2> Corners(const RectTransform& group) {
    // The rectangle is measured from the group's own pivot. For a centred 400x200 group it runs
    // from (-200, -100) to (200, 100).
    Rect parent = group.GetRect();
    std::vector<Vec2> corners;
    for (const auto& child : group.GetSceneObject().GetChildren()) {
        auto rect = RectTransform::Of(*child);
        Vec2 at = child->GetLocalPosition();
        Rect local = rect->GetRect();
        // A 30x30 child in the middle of that group reaches from (-15, -15) to (15, 15), so its
        // corner is x = -15 + 200 = 185 and y = 100 - 15 = 85.
        corners.push_back({at.x + local.min.x - parent.min.x, parent.max.y - (at.y + local.max.y)});
    }
    return corners;
}

// Returns the children in the order they were created, which is also the order the groups place
// them in.
std::vector<Ref<RectTransform>> Children(RectTransform& parent, int count, Vec2 size) {
    std::vector<Ref<RectTransform>> made;
    for (int i = 0; i < count; ++i) {
        made.push_back(UiFactory::CreateRect(parent.GetSceneObject(), "Cell" + std::to_string(i), size));
    }
    return made;
}

} // namespace

TEST(GridLayoutGroup, ARebuildPlacesItsCells) {
    using Corner = GridLayoutGroup::Corner;
    using Constraint = GridLayoutGroup::Constraint;
    struct Case {
        const char* what;
        Corner corner;
        // Only the kind of constraint is set, never a column count, so the two columns expected
        // below are the grid's own default.
        Constraint constraint;
        // Places the block of cells as a whole, while `corner` decides where in the block the
        // first cell goes. From the bottom-left with TopLeft, the block stays at the top and its
        // lower row is filled first.
        Alignment alignment;
        std::vector<Vec2> expected;
    };
    // Five cells of 100x80, 10 apart, in a 350x300 grid padded by 20/15: three fit a row.
    const Case cases[] = {
        {"rows from the top-left",
         Corner::UpperLeft,
         Constraint::Flexible,
         Alignment::TopLeft,
         {{20, 15}, {130, 15}, {240, 15}, {20, 105}, {130, 105}}},
        {"rows from the top-right",
         Corner::UpperRight,
         Constraint::Flexible,
         Alignment::TopLeft,
         {{240, 15}, {130, 15}, {20, 15}, {240, 105}, {130, 105}}},
        {"two columns, centred",
         Corner::UpperLeft,
         Constraint::FixedColumnCount,
         Alignment::Center,
         {{75, 25}, {185, 25}, {75, 115}, {185, 115}, {75, 205}}},
        {"from the bottom-left",
         Corner::LowerLeft,
         Constraint::Flexible,
         Alignment::TopLeft,
         {{20, 105}, {130, 105}, {240, 105}, {20, 15}, {130, 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tests::UiTestScreen screen;
        auto rect = UiFactory::CreateRect(screen.Root(), "Grid", {350, 300});
        auto grid = rect->GetSceneObject().AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 80});
        grid->SetSpacing({10, 10});
        // Left, right, top, bottom. The width left is 350 - 20 - 10 = 320, exactly three cells and
        // two gaps. Two centred columns are 210 wide and three rows 260 high, so the block starts
        // at 20 + 55 = 75 and 15 + 10 = 25.
        grid->SetPadding({20, 10, 15, 5});
        grid->SetStartCorner(c.corner);
        grid->SetConstraint(c.constraint);
        grid->SetChildAlignment(c.alignment);
        Children(*rect, 5, {30, 30});
        LayoutRebuilder::RebuildImmediate(*rect);
        EXPECT_EQ(Corners(*rect), c.expected);
        for (const auto& child : rect->GetSceneObject().GetChildren()) {
            // The grid gives its cells their size; the 30x30 they were made with is lost.
            EXPECT_EQ(RectTransform::Of(*child)->GetSize(), Vec2(100, 80));
        }
    }
}

TEST(LinearLayoutGroup, PlacesChildrenInARowOrAColumn) {
    struct Case {
        const char* what;
        bool vertical;
        // Control lets the group set a child's size from what it prefers; expand shares out the
        // room left over. With both off, children keep the size they have.
        bool controlWidth, controlHeight, expandWidth, expandHeight;
        Alignment alignment;
        std::vector<Vec2> corners;
        std::vector<Vec2> sizes;
    };
    // Children of 60x40, 80x40 and 100x40 in a 400x200 group padded by 10, 8 apart; they prefer 60x40, 80x40
    // and 120x50.
    const Case cases[] = {
        {"a column from the top-left",
         true,
         false,
         false,
         false,
         false,
         Alignment::TopLeft,
         {{10, 10}, {10, 58}, {10, 106}},
         {{60, 40}, {80, 40}, {100, 40}}},
        {"a column stretched across",
         true,
         true,
         false,
         true,
         false,
         Alignment::TopLeft,
         {{10, 10}, {10, 58}, {10, 106}},
         {{380, 40}, {380, 40}, {380, 40}}},
        {"a centred row",
         false,
         false,
         false,
         false,
         false,
         Alignment::Center,
         {{72, 80}, {140, 80}, {228, 80}},
         {{60, 40}, {80, 40}, {100, 40}}},
        {"a row sharing the room",
         false,
         true,
         true,
         true,
         false,
         Alignment::BottomRight,
         {{10, 150}, {112.667f, 150}, {235.333f, 140}},
         {{94.667f, 40}, {114.667f, 40}, {154.667f, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tests::UiTestScreen screen;
        auto rect = UiFactory::CreateRect(screen.Root(), "Group", {400, 200});
        // Rows and columns share this base, so one set of calls configures both.
        Ref<LinearLayoutGroup> group;
        if (c.vertical) {
            group = rect->GetSceneObject().AddComponent<VerticalLayoutGroup>();
        } else {
            group = rect->GetSceneObject().AddComponent<HorizontalLayoutGroup>();
        }
        group->SetPadding({10, 10, 10, 10});
        group->SetSpacing(8);
        group->SetChildControlSize(c.controlWidth, c.controlHeight);
        group->SetChildForceExpand(c.expandWidth, c.expandHeight);
        group->SetChildAlignment(c.alignment);
        auto children = Children(*rect, 3, {60, 40});
        children[1]->SetSize({80, 40});
        children[2]->SetSize({100, 40});
        children[0]->GetSceneObject().AddComponent<LayoutElement>()->SetPreferredSize({60, 40});
        children[1]->GetSceneObject().AddComponent<LayoutElement>()->SetPreferredSize({80, 40});
        // The third child prefers another size than the 100x40 it has, which shows whether the
        // group used the preferred size or the current one.
        children[2]->GetSceneObject().AddComponent<LayoutElement>()->SetPreferredSize({120, 50});
        // Added last, so it is the fourth corner. It must take neither room nor a gap, or the
        // other three would shift.
        auto ignored = UiFactory::CreateRect(rect->GetSceneObject(), "Ignored", {30, 30});
        ignored->GetSceneObject().AddComponent<LayoutElement>()->SetIgnoreLayout(true);
        LayoutRebuilder::RebuildImmediate(*rect);
        auto corners = Corners(*rect);
        ASSERT_EQ(corners.size(), 4u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(corners[i].x, c.corners[i].x, 0.01f) << i;
            EXPECT_NEAR(corners[i].y, c.corners[i].y, 0.01f) << i;
            EXPECT_NEAR(children[i]->GetSize().x, c.sizes[i].x, 0.01f) << i;
            EXPECT_NEAR(children[i]->GetSize().y, c.sizes[i].y, 0.01f) << i;
        }
        EXPECT_EQ(corners[3], Vec2(185, 85)) << "an ignored child stays where it was";
    }
}

TEST(ContentSizeFitter, AListGrowsWithItsRowsAndWrappedText) {
    Tests::UiTestScreen screen;
    // The height of 10 is less than the padding alone, so the list has to grow to pass.
    auto list = UiFactory::CreateRect(screen.Root(), "List", {500, 10});
    auto group = list->GetSceneObject().AddComponent<VerticalLayoutGroup>();
    group->SetChildControlSize(true, true);
    // Rows fill the width but keep their preferred height, so the list's height is the sum of its
    // rows.
    group->SetChildForceExpand(true, false);
    group->SetPadding({20, 20, 20, 20});
    group->SetSpacing(10);
    list->GetSceneObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto title = UiFactory::CreateLabel(list->GetSceneObject(), "Title", "SHORT", 40);
    auto body = UiFactory::CreateLabel(list->GetSceneObject(), "Body",
                                       "A longer text that cannot fit on one line of this list and wraps", 30);
    // A wrapped label's height depends on its width, so the body's width has to be settled before
    // the list's height can be right.
    screen.Step(); // the UI system lays the canvas out every frame

    float titleHeight = title->GetLayout().size.y;
    float bodyHeight = body->GetLayout().size.y;
    // 500 less the padding of 20 on both sides.
    EXPECT_EQ(body->GetRectTransform().GetSize().x, 460);
    EXPECT_GE(body->GetLayout().lineCount, 2);
    EXPECT_NEAR(list->GetSize().y, 20 + titleHeight + 10 + bodyHeight + 20, 0.01f);
}

namespace {

// Counts how often the UI places its children; places nothing.
class CountingGroup final : public LayoutGroup {
public:
    void PlaceChildren() override { ++placed; }
    // A preferred size of zero, so a row's height comes from its LayoutElement.
    Vec2 GetPreferredSize() const override { return {}; }
    int placed = 0;
};

} // namespace

// A change lays out again only the part of the UI it touches, and that part lies as a UI laid out afresh would.
TEST(LayoutRebuilder, AChangeLaysOutOnlyWhatItTouches) {
    Tests::UiTestScreen screen;
    auto clock = UiFactory::CreateLabel(screen.Root(), "Clock", "12:00", 40);
    auto list = UiFactory::CreateRect(screen.Root(), "List", {500, 10});
    auto column = list->GetSceneObject().AddComponent<VerticalLayoutGroup>();
    column->SetChildControlSize(true, true);
    column->SetChildForceExpand(true, false);
    list->GetSceneObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<Ref<Label>> names;
    std::vector<Ref<CountingGroup>> counters;
    for (int i = 0; i < 4; ++i) {
        auto row = UiFactory::CreateRect(list->GetSceneObject(), "Row" + std::to_string(i), {500, 60});
        counters.push_back(row->GetSceneObject().AddComponent<CountingGroup>());
        auto name = UiFactory::CreateRect(row->GetSceneObject(), "Name", {500, 60});
        // The label sits inside the counted row, so a change of its text concerns that row's group
        // first.
        names.push_back(name->GetSceneObject().AddComponent<Label>());
        names.back()->SetText("ROW");
        row->GetSceneObject().AddComponent<LayoutElement>()->SetPreferredSize({500, 60});
    }
    screen.Step();
    // Returns the counts since the last call and sets them back to zero, so each check below sees
    // only its own Step.
    auto placed = [&] {
        std::vector<int> counts;
        for (auto& counter : counters) {
            counts.push_back(counter->placed);
            counter->placed = 0;
        }
        return counts;
    };
    // Throws away the counts of the first layout, which placed everything.
    placed();

    clock->SetText("12:01");
    screen.Step();
    EXPECT_EQ(placed(), (std::vector<int>{0, 0, 0, 0})) << "the clock's change leaves the list alone";

    // The row's preferred size is fixed by its LayoutElement, so new text inside cannot change the
    // row's height and the list has no reason to place its rows again.
    names[1]->SetText("A NEW NAME");
    screen.Step();
    EXPECT_EQ(placed(), (std::vector<int>{0, 1, 0, 0})) << "a row's text lays out that row alone";

    // A taller row moves the rows after it and grows the list (which moves every row), as a layout of
    // everything would.
    counters[1]->GetSceneObject().GetComponent<LayoutElement>()->SetPreferredSize({500, 130});
    screen.Step();
    // Kept from the partial layout, to be compared with the result after Bump. A row left at an
    // old place would show up as a difference.
    std::vector<Vec2> corners = Corners(*list);
    Vec2 size = list->GetSize();
    UiRevision::Bump();
    screen.Step();
    EXPECT_EQ(Corners(*list), corners);
    EXPECT_EQ(list->GetSize(), size);
    // Three rows of 60 and one of 130 make 310; this column has no padding or spacing.
    EXPECT_NEAR(size.y, 60 * 3 + 130, 0.01f);
}
