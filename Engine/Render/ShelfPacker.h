#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace Engine {

/// Where a packed rectangle lies on its page, in whole pixels (rows down).
struct PackedArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Places rectangles on a square page shelf by shelf, `gap` pixels apart, and takes them back. Room that a
/// rectangle leaves is used again by the next that fits there, so a page outlives many short-lived pictures
/// (a readout's changing digits) beside a few that stay.
class ShelfPacker {
public:
    ShelfPacker(int side, int gap) : side(side), gap(gap) {}

    /// Room for `width` x `height`, or none when the page has none.
    std::optional<PackedArea> Place(int width, int height);
    /// Gives back what `Place` handed out.
    void Free(const PackedArea& area);
    bool Empty() const { return placed == 0; }

private:
    struct Shelf {
        int top = 0;
        int height = 0;
        std::vector<std::pair<int, int>> used; // columns [from, to) taken, gap included, in order
    };
    int side;
    int gap;
    int placed = 0;
    std::vector<Shelf> shelves;
};

} // namespace Engine
