/*
 * Drives SmoothDamp frame by frame as a game loop would and checks the path as well as the end
 * point. The velocity argument is both read and written, so a caller keeps one per damped value
 * and passes the same one on every call. The tests cover frame times from 1/240 s to half a
 * second, a speed limit, vectors, and times that are NaN or negative.
 */
#include "Engine/Core/SmoothDamp.h"

#include <gtest/gtest.h>

using Engine::SmoothDamp;
using Engine::Vec2;
using Engine::Vec3;

TEST(SmoothDamp, ReachesItsTargetWithoutOvershootingAtAnyFrameTime) {
    for (float dt : {1.0f / 240, 1.0f / 60, 0.1f, 0.5f}) {
        SCOPED_TRACE(dt);
        // Value and velocity start afresh for each frame time, so no run inherits motion from the
        // one before.
        float value = 0, velocity = 0;
        float previous = value;
        for (float t = 0; t < 3; t += dt) {
            value = SmoothDamp(value, 10, velocity, 0.3f, dt);
            EXPECT_LE(value, 10);
            EXPECT_GE(value, previous) << "a critically damped spring never turns back";
            previous = value;
        }
        EXPECT_NEAR(value, 10, 0.01f) << "ten smooth times on, it has arrived";
    }
    // About the smooth time: a large share of the way, not all of it.
    float value = 0, velocity = 0;
    for (int frame = 0; frame < 18; ++frame) { // 0.3 s
        value = SmoothDamp(value, 1, velocity, 0.3f, 1.0f / 60);
    }
    EXPECT_GT(value, 0.4f);
    EXPECT_LT(value, 0.8f);
}

TEST(SmoothDamp, ASpeedLimitCapsTheRateAndAMovingStartLandsOnTheTarget) {
    float value = 0, velocity = 0;
    for (int frame = 0; frame < 60; ++frame) {
        float before = value;
        value = SmoothDamp(value, 100, velocity, 0.1f, 1.0f / 60, 6);
        // At 6 units per second a frame of 1/60 s may cover 0.1 units; the small extra allows for
        // rounding.
        EXPECT_LE(value - before, 6.0f / 60 + 1e-4f);
    }
    EXPECT_LE(value, 6) << "a second at 6 units per second at most";
    EXPECT_GT(value, 4);

    // Rushing toward the target, a long step would carry past it: it stops there instead.
    value = 0;
    velocity = 1000;
    // At this velocity 0.1 s would cover about 100 units, while the target is 1 away.
    value = SmoothDamp(value, 1, velocity, 0.2f, 0.1f);
    EXPECT_FLOAT_EQ(value, 1);
    // The velocity has to be cleared as well, or the next call would carry the value past the
    // target.
    EXPECT_FLOAT_EQ(velocity, 0);
}

TEST(SmoothDamp, VectorsMoveStraightAtTheTarget) {
    Vec2 at{0, 0}, velocity{};
    Vec3 at3{0, 0, 0}, velocity3{};
    for (int frame = 0; frame < 300; ++frame) {
        at = SmoothDamp(at, {3, 4}, velocity, 0.25f, 1.0f / 60);
        at3 = SmoothDamp(at3, {3, 4, 12}, velocity3, 0.25f, 1.0f / 60);
        // Every point on the line from the origin to (3, 4) has y / x = 4 / 3; cross-multiplying
        // avoids dividing by a small x.
        EXPECT_NEAR(at.y * 3, at.x * 4, 1e-3f) << "on the line to the target";
        EXPECT_LE(at.Magnitude(), 5 + 1e-4f);
    }
    EXPECT_NEAR(Vec2::Distance(at, {3, 4}), 0, 1e-3f);
    EXPECT_NEAR((at3 - Vec3{3, 4, 12}).Magnitude(), 0, 1e-3f);

    // The speed limit is on the vector's length, not on each axis.
    Vec2 limited{}, v{};
    // 10 units per second over 0.1 s allows a step of length 1. Limiting each axis alone would
    // allow (1, 1), which is about 1.41 long and off the line to (300, 400).
    limited = SmoothDamp(limited, {300, 400}, v, 0.01f, 0.1f, 10);
    EXPECT_LE(limited.Magnitude(), 1 + 1e-4f);
    EXPECT_NEAR(limited.y * 3, limited.x * 4, 1e-4f);
}

TEST(SmoothDamp, BadTimesNeitherMoveNorPoison) {
    float velocity = 0;
    // A NaN or negative frame time counts as no time passing, so the value stays at 2.
    EXPECT_FLOAT_EQ(SmoothDamp(2, 5, velocity, 0.3f, std::numeric_limits<float>::quiet_NaN()), 2);
    EXPECT_FLOAT_EQ(SmoothDamp(2, 5, velocity, 0.3f, -1), 2);
    float jump = SmoothDamp(2, 5, velocity, std::numeric_limits<float>::quiet_NaN(), 1.0f / 60);
    EXPECT_NEAR(jump, 5, 1e-3f) << "no smooth time: there at once";
    // One NaN left in the velocity would spoil each later call that uses it.
    EXPECT_TRUE(std::isfinite(velocity));
}
