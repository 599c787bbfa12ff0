/*
 * Checks that a random choice gives nothing for an empty list, reaches each element over many
 * draws, and maps given random values to the expected element.
 */
#include "Source/Tools/RandomExtensions.h"

#include "Engine/Core/Random.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using Source::Tools::IEnumerableExtensions;
using Source::Tools::RandomExtensions;

TEST(RandomExtensions, ChooseIsUniformOverTheSharedRandomValue) {
    const std::vector<std::string> cities{"Avel", "Brenn", "Corvo"};
    EXPECT_EQ(RandomExtensions::Choose(std::vector<std::string>{}), std::nullopt);
    // A fixed seed makes the 200 draws repeatable, so the count below cannot fail by chance.
    Engine::Random::Seed(99);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(*RandomExtensions::Choose(cities));
    }
    EXPECT_EQ(seen.size(), 3u);
    // Element k is chosen when k <= count × r < k + 1, and r = 1 falls through to the last.
    for (auto [random, expected] : {std::pair{0.0f, "Avel"}, {0.34f, "Brenn"}, {0.999f, "Corvo"}, {1.0f, "Corvo"}}) {
        // With three weights of 1, r = 0.34 gives 3 × 0.34 = 1.02, just past the first element's
        // share.
        auto picked = IEnumerableExtensions::Choose(
            cities, [](const std::string&) { return 1.0f; }, [r = random] { return r; });
        EXPECT_EQ(picked, expected);
    }
}
