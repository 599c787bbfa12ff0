#include "Engine/Render/ShelfPacker.h"

#include <algorithm>

namespace Engine {

namespace {

// Shelves are made in steps of this many rows, so pictures of nearly one height (text of one size) share them.
constexpr int ShelfStep = 8;

} // namespace

std::optional<PackedArea> ShelfPacker::Place(int width, int height) {
    if (width <= 0 || height <= 0 || width > side || height > side) {
        return std::nullopt;
    }
    // The first columns of a shelf wide enough, or -1.
    auto fit = [&](const Shelf& shelf) {
        int from = 0;
        for (auto [begin, end] : shelf.used) {
            if (begin - from >= width) {
                return from;
            }
            from = end;
        }
        return side - from >= width ? from : -1;
    };
    Shelf* best = nullptr;
    int bestX = -1;
    for (Shelf& shelf : shelves) {
        // A shelf much taller than the picture is left to taller ones, unless nothing is on it.
        bool suits = shelf.height >= height && (shelf.height < height + ShelfStep * 2 || shelf.used.empty());
        if (!suits || (best != nullptr && best->height <= shelf.height)) {
            continue;
        }
        if (int x = fit(shelf); x >= 0) {
            best = &shelf;
            bestX = x;
        }
    }
    if (best == nullptr) {
        int top = shelves.empty() ? 0 : shelves.back().top + shelves.back().height + gap;
        int rows = std::min((height + ShelfStep - 1) / ShelfStep * ShelfStep, side);
        if (top + rows > side) {
            return std::nullopt;
        }
        shelves.push_back({top, rows, {}});
        best = &shelves.back();
        bestX = 0;
    }
    auto at = std::lower_bound(best->used.begin(), best->used.end(), std::pair{bestX, 0});
    best->used.insert(at, {bestX, std::min(bestX + width + gap, side)});
    ++placed;
    return PackedArea{bestX, best->top, width, height};
}

void ShelfPacker::Free(const PackedArea& area) {
    auto shelf = std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& s) { return s.top == area.y; });
    if (shelf == shelves.end()) {
        return;
    }
    auto span = std::find_if(shelf->used.begin(), shelf->used.end(), [&](const auto& s) { return s.first == area.x; });
    if (span == shelf->used.end()) {
        return;
    }
    shelf->used.erase(span);
    --placed;
    // Empty shelves at the bottom go, so the rows can be cut again for pictures of another height.
    while (!shelves.empty() && shelves.back().used.empty()) {
        shelves.pop_back();
    }
}

} // namespace Engine
