#include "Source/Tools/IEnumerableExtensions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Source::Tools::IEnumerableExtensions;

TEST(IEnumerableExtensions, ChooseWalksTheWeightsWithOneDraw) {
    struct Case {
        std::vector<float> weights;
        float random;
        std::optional<size_t> expected; // index of the pick
    };
    const Case cases[] = {
        {{1, 0, 3}, 0.5f, 2}, // x = 2: 2 < 1 fails, 1 < 0 fails, 1 < 3 picks
        {{1, 0, 3}, 0.0f, 0},     {{1, 0, 3}, 0.2499f, 0},
        {{1, 0, 3}, 0.25f, 2}, // x = 1 is not below 1; the weight-0 item is never picked
        {{0, 0}, 0.7f, 1},     // every test fails: the fallback, the last element
        {{2, 2}, 1.0f, 1},     // x equals the sum: the fallback
        {{}, 0.3f, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.random);
        std::vector<size_t> indexes(c.weights.size());
        for (size_t i = 0; i < indexes.size(); ++i) {
            indexes[i] = i;
        }
        int draws = 0;
        auto picked = IEnumerableExtensions::Choose(
            indexes, [&](size_t i) { return c.weights[i]; }, [&] { return ++draws, c.random; });
        EXPECT_EQ(picked, c.expected);
        EXPECT_EQ(draws, 1);
    }
}

TEST(IEnumerableExtensions, ChooseTakesTheCallersFallback) {
    const std::vector<std::string> items{"a", "b"};
    auto picked = IEnumerableExtensions::Choose(
        items, [](const std::string&) { return 0.0f; }, [] { return 0.5f; },
        [](const std::vector<std::string>& all) { return all.front(); });
    EXPECT_EQ(picked, "a");
}
