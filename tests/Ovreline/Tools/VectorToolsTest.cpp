/*
 * Checks direction tests that compare an angle in degrees or a dot product with an inclusive
 * limit.
 */
#include "Ovreline/Tools/VectorTools.h"

#include <gtest/gtest.h>

using Engine::Vec3;
using Ovreline::Tools::VectorTools;

TEST(VectorTools, FacingTests) {
    const Vec3 right(1, 0, 0), up(0, 1, 0);
    EXPECT_FLOAT_EQ(VectorTools::Dot(Vec3(1, 2, 3), Vec3(4, 5, 6)), 32);

    EXPECT_TRUE(VectorTools::IsFacingWithinAngle(right, right, 0));
    EXPECT_FALSE(VectorTools::IsFacingWithinAngle(right, up, 89));
    EXPECT_TRUE(VectorTools::IsFacingWithinAngle(right, up, 90));
    EXPECT_FALSE(VectorTools::IsFacingWithinAngle(right, Vec3(2, 0, 0), 180)); // dot 2: no angle
    // The step from the first point to the second is (1, 1), which is normalised: 45 degrees from
    // right.
    EXPECT_TRUE(VectorTools::IsFacingWithinAngle(right, Vec3(5, 5), Vec3(6, 6), 45.001f));
    EXPECT_FALSE(VectorTools::IsFacingWithinAngle(right, Vec3(5, 5), Vec3(6, 6), 44.9f));

    // The normalised step gives a dot product of 10 / sqrt(101), about 0.995, just above the
    // limit.
    EXPECT_TRUE(VectorTools::IsFacing(right, Vec3(0, 0), Vec3(10, 1), 0.99f));
    EXPECT_FALSE(VectorTools::IsFacing(right, Vec3(0, 0), Vec3(-10, 1), 0));
    EXPECT_TRUE(VectorTools::IsFacing(right, Vec3(3, 3), Vec3(3, 3), 0)); // same point: compares 0
    EXPECT_FALSE(VectorTools::IsFacing(right, Vec3(3, 3), Vec3(3, 3), 0.1f));

    EXPECT_TRUE(VectorTools::IsFacingDirection(right, Vec3(3, 0), 2.5f)); // not normalised
    EXPECT_FALSE(VectorTools::IsFacingDirection(right, up, 0.1f));
}
