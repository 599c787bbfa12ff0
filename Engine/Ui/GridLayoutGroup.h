#pragma once

#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/UiRevision.h"

namespace Engine {

/// Children in cells of one size, row by row (or column by column), `spacing` apart, starting at a corner.
/// The number of columns fits the width unless fixed (or the number of rows is fixed); every child takes the
/// cell's size. The block of cells is aligned in the inside by `childAlignment`.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 GetCellSize() const { return cellSize; }
    void SetCellSize(Vec2 value) { UiRevision::Assign(*this, cellSize, value); }
    Vec2 GetSpacing() const { return spacing; }
    void SetSpacing(Vec2 value) { UiRevision::Assign(*this, spacing, value); }
    Corner GetStartCorner() const { return startCorner; }
    void SetStartCorner(Corner value) { UiRevision::Assign(*this, startCorner, value); }
    StartAxis GetStartAxis() const { return startAxis; }
    void SetStartAxis(StartAxis value) { UiRevision::Assign(*this, startAxis, value); }
    Constraint GetConstraint() const { return constraint; }
    void SetConstraint(Constraint value) { UiRevision::Assign(*this, constraint, value); }
    int GetConstraintCount() const { return constraintCount; }
    /// At least 1.
    void SetConstraintCount(int value) { UiRevision::Assign(*this, constraintCount, value < 1 ? 1 : value); }

    void PlaceChildren() override;
    /// The width of its columns (as many as fit, or about a square grid when flexible) and the height of the
    /// rows that follow at the current width.
    Vec2 GetPreferredSize() const override;

private:
    /// Columns and rows for `count` children in the current width.
    void Grid(int count, int& columns, int& rows) const;

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
};

} // namespace Engine
