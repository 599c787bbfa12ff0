#include "Engine/Render/ShelfPacker.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

namespace {

bool Overlap(const PackedArea& a, const PackedArea& b, int gap) {
    return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
           b.y < a.y + a.height + gap;
}

} // namespace

TEST(ShelfPacker, PlacesApartWithinThePageAndRefusesWhatDoesNotFit) {
    ShelfPacker packer(256, 2);
    std::vector<PackedArea> placed;
    int used = 0;
    // Mixed heights until the page is full.
    for (int i = 0;; ++i) {
        auto area = packer.Place(20 + 13 * (i % 5), 10 + 7 * (i % 3));
        if (!area) {
            break;
        }
        EXPECT_GE(area->x, 0);
        EXPECT_GE(area->y, 0);
        EXPECT_LE(area->x + area->width, 256);
        EXPECT_LE(area->y + area->height, 256);
        for (const PackedArea& other : placed) {
            ASSERT_FALSE(Overlap(*area, other, 2)) << "area " << i;
        }
        placed.push_back(*area);
        used += area->width * area->height;
    }
    EXPECT_GT(used, 256 * 256 / 2) << "the page is used, not just its first shelves";
    for (auto [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{257, 10}, std::pair{10, 257}}) {
        EXPECT_FALSE(ShelfPacker(256, 2).Place(w, h)) << w << " x " << h;
    }
}

TEST(ShelfPacker, RoomThatIsGivenBackIsUsedAgain) {
    // A readout changing every frame beside labels that stay: the page never runs out.
    ShelfPacker packer(256, 1);
    std::vector<PackedArea> labels;
    for (int i = 0; i < 6; ++i) {
        labels.push_back(packer.Place(30, 14).value());
    }
    std::vector<PackedArea> digits;
    for (int frame = 0; frame < 5000; ++frame) {
        auto area = packer.Place(24 + frame % 9, 14 + frame % 3);
        ASSERT_TRUE(area) << "frame " << frame;
        digits.push_back(*area);
        if (digits.size() > 20) { // the oldest go after a while
            packer.Free(digits.front());
            digits.erase(digits.begin());
        }
    }
    // Once everything is given back, the whole page is there again: for one picture as large as it.
    for (const PackedArea& area : labels) {
        packer.Free(area);
    }
    for (const PackedArea& area : digits) {
        packer.Free(area);
    }
    EXPECT_TRUE(packer.Empty());
    EXPECT_TRUE(packer.Place(256, 256));
}
