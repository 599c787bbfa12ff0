/*
 * Exercises a static cache that hands out shared texts for numbers, plain or formatted, and drops
 * the unused ones when a scene ends. The tests compare the returned pointers to tell a cache hit
 * from a newly made text, and dereference them to check the content. What a trim keeps depends on
 * the game clock, which the fixture sets by hand. The cache outlives a single test, so it is
 * emptied before and after each one.
 */
#include "Source/Tools/NumberToStringCache.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Time.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using Cache = Source::Tools::NumberToStringCache;

namespace {

// Each test starts with an empty cache, in a scene that began at game time 100.
class NumberToStringCache : public ::testing::Test {
protected:
    void SetUp() override { EmptyCache(); }
    void TearDown() override {
        EmptyCache();
        Engine::Time::Reset();
    }

    static void EmptyCache() {
        // A scene starts at game time minus time since load, here 1e7 - 0. That is later than any
        // use in these tests, so the trim drops everything.
        At(1e7, 0);
        Cache::TrimCache();
        At(100, 0);
    }
    static void At(double gameTime, double sinceSceneLoad) {
        Engine::Time::State().gameTimeSeconds = gameTime;
        Engine::Time::State().timeSinceSceneLoadSeconds = sinceSceneLoad;
    }
};

} // namespace

TEST_F(NumberToStringCache, RepeatedNumbersShareOneText) {
    auto first = Cache::GetFor(7);
    auto second = Cache::GetFor(7);
    EXPECT_EQ(*first, "7");
    EXPECT_EQ(first, second);
    EXPECT_EQ(*Cache::GetFor(-2147483647 - 1), "-2147483648");
    // The half rounds to even, so 2.5 becomes 2 and shares the integer's entry.
    EXPECT_EQ(Cache::GetFor(2.5f), Cache::GetFor(2));

    auto feet = Cache::GetFormattedFor(7, "{0} ft");
    auto percent = Cache::GetFormattedFor(7, "{0:00}%");
    EXPECT_EQ(*feet, "7 ft");
    EXPECT_EQ(*percent, "07%");
    EXPECT_EQ(Cache::GetFormattedFor(7, "{0} ft"), feet);
    EXPECT_EQ(Cache::GetFormattedFor(7.4f, "{0:00}%"), percent);
    EXPECT_NE(Cache::GetFormattedFor(8, "{0} ft"), feet);
}

TEST_F(NumberToStringCache, FloatsRoundToNearestWithHalvesToEvenAndSaturate) {
    struct Case {
        float number;
        const char* text;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // 2147483520 is the largest float below 2^31, so it passes unchanged, while the next float up,
    // 2147483648, is already clamped.
    const Case cases[] = {
        {2.5f, "2"},
        {3.5f, "4"},
        {-2.5f, "-2"},
        {-0.4f, "0"},
        {7.5f, "8"},
        {1e10f, "2147483647"},
        {2147483648.0f, "2147483647"},
        {2147483520.0f, "2147483520"},
        {-1e10f, "-2147483648"},
        {infinity, "2147483647"},
        {-infinity, "-2147483648"},
        {std::nanf(""), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(*Cache::GetFor(c.number), c.text);
        EXPECT_EQ(*Cache::GetFormattedFor(c.number, "[{0}]"), std::string("[") + c.text + "]");
    }
}

TEST_F(NumberToStringCache, TrimKeepsOnlyWhatTheEndingSceneHit) {
    // Scene one: 7 and "{0} ft" are hit again, 8 and "{0}%" are only made.
    auto seven = Cache::GetFor(7);
    auto eight = Cache::GetFor(8);
    auto feet = Cache::GetFormattedFor(3, "{0} ft");
    auto percent = Cache::GetFormattedFor(3, "{0}%");
    // 105 - 5 puts the scene's start at 100. The hits at 105 come after it, while 8 and "{0}%"
    // were last touched at 100 itself and go.
    At(105, 5);
    Cache::GetFor(7);
    Cache::GetFormattedFor(3, "{0} ft");
    Cache::TrimCache(); // the scene started at 100

    EXPECT_EQ(Cache::GetFor(7), seven);
    EXPECT_EQ(Cache::GetFormattedFor(3, "{0} ft"), feet);
    auto eightAgain = Cache::GetFor(8);
    // The old text is still held, so the new one cannot reuse its address and the pointers must
    // differ.
    EXPECT_NE(eightAgain, eight); // made again
    EXPECT_EQ(*eight, "8");       // and the old text is still readable
    EXPECT_NE(Cache::GetFormattedFor(3, "{0}%"), percent);

    // Scene two starts at 200 and hits nothing: everything last used in scene one goes.
    At(250, 50);
    Cache::TrimCache();
    EXPECT_NE(Cache::GetFor(7), seven);
    EXPECT_NE(Cache::GetFormattedFor(3, "{0} ft"), feet);
}

TEST_F(NumberToStringCache, BadFormatThrowsAndCachesNothing) {
    EXPECT_THROW(Cache::GetFormattedFor(1, "{1}"), Engine::FormatError);
    // Had the first failure left an entry behind, this call would return it instead of throwing.
    EXPECT_THROW(Cache::GetFormattedFor(1, "{1}"), Engine::FormatError);
}
