#include "Engine/Core/Affine2.h"

#include <gtest/gtest.h>

using Engine::Affine2;
using Engine::Vec2;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

} // namespace

TEST(Affine2, TrsScalesThenRotatesThenTranslates) {
    Affine2 map = Affine2::TRS({10, 5}, 90, {2, 3});
    ExpectNear(map.Apply({1, 0}), {10, 7}); // scaled to (2,0), turned to (0,2)
    ExpectNear(map.Apply({0, 1}), {7, 5});  // scaled to (0,3), turned to (-3,0)
    ExpectNear(map.ApplyVector({1, 0}), {0, 2});
}

TEST(Affine2, ComposesRightToLeftAndInverts) {
    Affine2 a = Affine2::Translation({3, -1});
    Affine2 b = Affine2::Rotation(30) * Affine2::Scale({2, 0.5f});
    Vec2 p{1.5f, -2};
    ExpectNear((a * b).Apply(p), a.Apply(b.Apply(p)));
    ExpectNear((a * b).Inverse().Apply((a * b).Apply(p)), p);
    // A zero scale has no inverse; the identity keeps callers from dividing by zero.
    ExpectNear(Affine2::Scale({0, 1}).Inverse().Apply(p), p);
}

TEST(Affine2, MaxScaleIsTheLargestStretch) {
    EXPECT_NEAR(Affine2::Scale({2, 5}).MaxScale(), 5, 1e-4f);
    EXPECT_NEAR((Affine2::Rotation(40) * Affine2::Scale({-3, 1})).MaxScale(), 3, 1e-4f);
}
