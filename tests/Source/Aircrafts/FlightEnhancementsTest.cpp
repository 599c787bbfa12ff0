/*
 * Walks one set of flags through successive toggles, each starting from what the one before left,
 * so the order of the calls matters.
 */
#include "Source/Aircrafts/FlightEnhancements.h"

#include <gtest/gtest.h>

using Source::Aircrafts::FlightEnhancements;
using Enhancement = FlightEnhancements::Enhancement;

TEST(FlightEnhancements, ToggleClearsAllWhenAnyIsHeldElseSetsAll) {
    FlightEnhancements aids;
    EXPECT_TRUE(aids.HasNoEnhancements());
    EXPECT_FALSE(aids.HasEnhancement(Enhancement::None));
    EXPECT_TRUE(aids.Toggle(Enhancement::WithGroundView));
    // Ground view is still held here, so the mixed request clears and returns false instead of
    // adding the distance flag.
    EXPECT_FALSE(aids.Toggle(Enhancement::WithGroundView | Enhancement::WithPreciseDistance));
    EXPECT_TRUE(aids.HasNoEnhancements());
    EXPECT_TRUE(aids.Toggle(Enhancement::WithoutTurbulenceEffect | Enhancement::WithAutoPilot));
    EXPECT_TRUE(aids.WithoutTurbulenceEffect());
    EXPECT_TRUE(aids.WithAutoPilot());
    EXPECT_FALSE(aids.WithGroundView());
}
