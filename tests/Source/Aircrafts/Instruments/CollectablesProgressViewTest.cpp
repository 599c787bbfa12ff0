#include "Source/Aircrafts/Instruments/CollectablesProgressView.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Source::Aircrafts::Instruments::CollectablesProgressView;

// Star i lights at its share of the required count, rounded up: none at 0 collected (an integer division gave 0 and
// lit them all when fewer were required than there are stars), and the last at the required count itself.
TEST(CollectablesProgressView, StarsLightAtTheirShareOfTheRequiredCountRoundedUp) {
    struct Case {
        int required;
        std::vector<int> thresholds;
    };
    const Case cases[] = {
        {2, {1, 2, 2}}, {10, {4, 7, 10}}, {6, {2, 4, 6}},
        {1, {1, 1, 1}}, {0, {1, 1, 1}}, // nothing required: the first objective, as the score reaches 100
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < c.thresholds.size(); ++i) {
            EXPECT_EQ(CollectablesProgressView::StarThreshold(c.required, c.thresholds.size(), i), c.thresholds[i])
                << c.required << " required, star " << i;
        }
    }
}

} // namespace
