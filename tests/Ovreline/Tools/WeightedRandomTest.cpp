/*
 * Checks weighted picking with a supplied draw function, where each r can be tried in turn, and
 * with the shared seeded generator. Get adds up the weights, draws an r from 0 up to but not
 * including the total, and returns the item whose stretch of that range holds r. A zero total
 * skips the draw, while a negative or overflowing one throws.
 */
#include "Ovreline/Tools/WeightedRandom.h"

#include "Ovreline/Core/Exceptions/GameException.h"

#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using Ovreline::Tools::WeightedRandom;

namespace {

struct Item {
    std::string name;
    int weight;
    bool operator==(const Item&) const = default;
};

int WeightOf(const Item& item) {
    return item.weight;
}

// The pick for each value of r, 0 up to the total.
std::vector<std::string> PickForEachR(const std::vector<Item>& items, int total) {
    std::vector<std::string> picks;
    for (int r = 0; r < total; ++r) {
        // The draw ignores the total it is passed and returns r, so the caller's total must equal
        // the sum of the weights to cover the range exactly once.
        picks.push_back(WeightedRandom::Get(items, WeightOf, [r](int) { return r; })->name);
    }
    return picks;
}

} // namespace

TEST(WeightedRandom, EachItemWinsForAsManyValuesOfRAsItsWeight) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(PickForEachR({{"A", 1}, {"B", 2}, {"C", 3}}, 6), (Names{"A", "B", "B", "C", "C", "C"}));
    EXPECT_EQ(PickForEachR({{"A", 1}, {"B", 1}}, 2), (Names{"A", "B"}));
    EXPECT_EQ(PickForEachR({{"A", 0}, {"B", 5}}, 5), (Names(5, "B")));
    // A holds r = 0 and 1, B has an empty stretch, and C holds r = 2.
    EXPECT_EQ(PickForEachR({{"A", 2}, {"B", 0}, {"C", 1}}, 3), (Names{"A", "A", "C"}));
}

TEST(WeightedRandom, ZeroTotalGivesTheFirstItemAndEmptyGivesNothing) {
    int draws = 0;
    auto draw = [&draws](int) { return ++draws, 0; };
    EXPECT_EQ(WeightedRandom::Get(std::vector<Item>{{"A", 0}, {"B", 0}}, WeightOf, draw), (Item{"A", 0}));
    EXPECT_EQ(WeightedRandom::Get(std::vector<Item>{}, WeightOf, draw), std::nullopt);
    EXPECT_EQ(draws, 0);
}

TEST(WeightedRandom, BadTotalsThrow) {
    EXPECT_THROW(WeightedRandom::Get(std::vector<Item>{{"A", 2}, {"B", -3}}, WeightOf),
                 Ovreline::Core::Exceptions::GameException);
    EXPECT_THROW(WeightedRandom::Get(std::vector<Item>{{"A", INT_MAX}, {"B", 1}}, WeightOf),
                 Ovreline::Core::Exceptions::GameException);
    // INT_MAX itself still fits in an int; one more, as above, does not.
    EXPECT_EQ(WeightedRandom::Get(std::vector<Item>{{"A", INT_MAX}, {"B", 0}}, WeightOf)->name, "A");
    EXPECT_THROW(WeightedRandom::Next(-1), Ovreline::Core::Exceptions::GameException);
    EXPECT_EQ(WeightedRandom::Next(0), 0);
}

TEST(WeightedRandom, SharedGeneratorFollowsTheWeights) {
    WeightedRandom::Seed(12345);
    const std::vector<Item> items{{"A", 1}, {"Never", 0}, {"B", 2}, {"C", 3}};
    std::map<std::string, int> counts;
    for (int i = 0; i < 6000; ++i) {
        ++counts[WeightedRandom::Get(items, WeightOf)->name];
    }
    EXPECT_EQ(counts.count("Never"), 0u);
    // The weights add up to 6, so 6000 draws give about 1000 for each unit of weight. The fixed
    // seed makes the counts repeatable.
    EXPECT_NEAR(counts["A"], 1000, 150);
    EXPECT_NEAR(counts["B"], 2000, 150);
    EXPECT_NEAR(counts["C"], 3000, 150);

    WeightedRandom::Seed(7);
    auto first = WeightedRandom::Get(items, WeightOf);
    WeightedRandom::Seed(7);
    EXPECT_EQ(WeightedRandom::Get(items, WeightOf), first);
}

TEST(WeightedRandom, SinglePassSequenceIsReadOnce) {
    std::istringstream numbers("0 4 1");
    // The sum is 5 and the draw returns 4. The 0 has no stretch, the 4 holds r = 0 to 3, and the 1
    // holds r = 4. A stream cannot be read again, so the numbers must be kept while they are
    // summed.
    auto picked = WeightedRandom::Get(
        std::views::istream<int>(numbers), [](int n) { return n; }, [](int total) { return total - 1; });
    EXPECT_EQ(picked, 1);
}
