/*
 * Lays out children in equal cells. Grid turns the constraint and current width into columns and
 * rows; PlaceChildren trims these to the cells in use, aligns the block and places each child by
 * its index. GetPreferredSize uses the same row count to report the space needed.
 */
#include "Engine/Ui/GridLayoutGroup.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Rounds up, so a partly filled line counts: 7 children in 3 columns need 3 rows.
int CeilDivide(int a, int b) {
    return (a + b - 1) / b;
}

} // namespace

void GridLayoutGroup::Grid(int count, int& columns, int& rows) const {
    count = std::max(count, 1);
    switch (constraint) {
    case Constraint::FixedColumnCount:
        columns = constraintCount;
        rows = CeilDivide(count, columns);
        return;
    case Constraint::FixedRowCount:
        rows = constraintCount;
        columns = CeilDivide(count, rows);
        return;
    case Constraint::Flexible:
        break;
    }
    float width = Rect().GetSize().x - padding.left - padding.right;
    float step = cellSize.x + spacing.x;
    // n cells have only n - 1 gaps, so one spacing is added to the width first: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. The 0.001 keeps an exact fit from
    // losing a column to rounding, and a step of zero or less falls back to one column.
    columns = step > 0 ? std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / step))) : 1;
    rows = CeilDivide(count, columns);
}

void GridLayoutGroup::PlaceChildren() {
    std::vector<RectTransform*> children = Children();
    int count = static_cast<int>(children.size());
    if (count == 0) {
        return;
    }
    int columns = 1, rows = 1;
    Grid(count, columns, rows);
    int across = 0, down = 0; // cells actually used
    if (startAxis == StartAxis::Horizontal) {
        // Three children in five fixed columns use only 3, so the block is aligned by what is
        // visible.
        across = std::clamp(columns, 1, count);
        down = std::clamp(rows, 1, CeilDivide(count, across));
    } else {
        down = std::clamp(rows, 1, count);
        across = std::clamp(columns, 1, CeilDivide(count, down));
    }
    Vec2 required{static_cast<float>(across) * cellSize.x + static_cast<float>(across - 1) * spacing.x,
                  static_cast<float>(down) * cellSize.y + static_cast<float>(down - 1) * spacing.y};
    Vec2 inner = InnerSize();
    Vec2 align = AlignmentFactor(childAlignment);
    // Offsets run down from the top while the alignment factor counts from the bottom, hence 1 -
    // align.y.
    Vec2 start{padding.left + (inner.x - required.x) * align.x, padding.top + (inner.y - required.y) * (1 - align.y)};
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // Filling by columns with 2 rows, child 3 lands in column 1, row 1.
        int x = startAxis == StartAxis::Horizontal ? i % across : i / down;
        int y = startAxis == StartAxis::Horizontal ? i / across : i % down;
        // Mirrors the index within the used cells, so filling starts at the opposite side.
        if (fromRight) {
            x = across - 1 - x;
        }
        if (fromBottom) {
            y = down - 1 - y;
        }
        Vec2 topLeft = start + Vec2{static_cast<float>(x) * (cellSize.x + spacing.x),
                                    static_cast<float>(y) * (cellSize.y + spacing.y)};
        Place(*children[static_cast<size_t>(i)], topLeft, cellSize);
    }
}

Vec2 GridLayoutGroup::GetPreferredSize() const {
    int count = static_cast<int>(Children().size());
    Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    if (count == 0) {
        return pad;
    }
    // A flexible grid asks for a near square: 10 children give 4 columns.
    int wide = constraint == Constraint::FixedColumnCount ? constraintCount
               : constraint == Constraint::FixedRowCount
                   ? CeilDivide(count, constraintCount)
                   : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    int columns = 1, rows = 1;
    // Only `rows` is used below; the width comes from `wide`.
    Grid(count, columns, rows);
    return pad + Vec2{static_cast<float>(wide) * cellSize.x + static_cast<float>(wide - 1) * spacing.x,
                      static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
}

} // namespace Engine
