/*
 * Checks how many objectives a shooter flight requires and how the collected ones become a score
 * out of 100. Pickups reach ShooterQuality through an event, so the tests raise
 * FlightObjectiveCollectedEvent themselves and then read the count and the score. Reset comes
 * before the first pickup, and OnDestroy ends the listening.
 */
#include "Source/System/Shooter/ShooterQuality.h"

#include "Source/Flight/RunningFlight.h"
#include "Source/System/Shooter/ShooterGameMode.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Source::Combat::Events::FlightObjectiveCollectedEvent;
using Source::System::Shooter::ShooterGameMode;
using Source::System::Shooter::ShooterQuality;
using Source::Tools::CurrencyType;

TEST(ShooterQuality, AQuarterOfThePlacedObjectivesIsRequiredWithHalvesToEven) {
    // A quarter of 6 is 1.5 and goes up to 2, while a quarter of 10 is 2.5 and goes down to 2; 2
    // placed give 0.5, which becomes 0.
    const std::pair<int, int> placedToRequired[] = {{0, 0}, {1, 0}, {2, 0}, {6, 2}, {8, 2}, {10, 2}, {14, 4}, {24, 6}};
    for (const auto& [placed, required] : placedToRequired) {
        EXPECT_EQ(ShooterGameMode::RequiredObjectivesOf(0.25f, placed), required) << placed << " placed";
    }
}

// Each objective collected counts once however often the score was reset, and with nothing required the score is
// 0 until the first objective, then 100: never the NaN of 0 / 0, which would show "nan %" and win no star.
TEST(ShooterQuality, ScoresTheShareCollectedAndNeverNaN) {
    struct Case {
        int required;
        float scores[4]; ///< after 0, 1, 2 and 3 objectives
    };
    // With 2 required, a third pickup would make 150, so the row expects the score to stop at 100.
    for (const Case& c : {Case{2, {0, 50, 100, 100}}, Case{0, {0, 100, 100, 100}}, Case{4, {0, 25, 50, 75}}}) {
        SCOPED_TRACE(c.required);
        const int required = c.required;
        ShooterQuality quality([required] { return required; });
        const Source::Flight::RunningFlight flight;
        quality.Reset(flight);
        // The second reset is deliberate: if it added another listener, each pickup would count
        // twice.
        quality.Reset(flight);
        for (int collected = 0; collected < 4; ++collected) {
            if (collected > 0) {
                FlightObjectiveCollectedEvent(CurrencyType::Cash, 5).Call();
            }
            EXPECT_EQ(quality.CollectedObjectives(), collected);
            ASSERT_FALSE(std::isnan(quality.Quality()));
            EXPECT_FLOAT_EQ(quality.Quality(), c.scores[collected]) << collected << " collected";
            // Evaluating a frame must leave the score as it was, since only pickups change it.
            quality.Evaluate(0.016f);
            EXPECT_FLOAT_EQ(quality.Quality(), c.scores[collected]) << "evaluated";
        }
        quality.OnDestroy();
        // The object is still alive here, so a listener left behind would raise the count to 4.
        FlightObjectiveCollectedEvent(CurrencyType::Cash, 5).Call();
        EXPECT_EQ(quality.CollectedObjectives(), 3) << "no longer listening";
    }
}

TEST(ShooterQuality, WithoutTheModesCountNothingIsRequired) {
    // Made without the function that supplies the required count, which must then read as 0 rather
    // than fail.
    ShooterQuality quality;
    quality.Reset(Source::Flight::RunningFlight());
    EXPECT_EQ(quality.RequiredObjectives(), 0);
    EXPECT_EQ(quality.Quality(), 0);
}

} // namespace
