/*
 * Checks curve values against hand-worked numbers: between keys, on a key, beyond either end,
 * where the end value holds, and without keys, which gives 0.
 */
#include "Engine/Core/AnimationCurve.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(AnimationCurve, EvaluatesBetweenAndBeyondItsKeys) {
    struct Case {
        const char* what;
        AnimationCurve curve;
        float time;
        float value;
    };
    // The expected 1.25 at time 0.5 fits a cubic that leaves the first key at slope 2 and is flat
    // at the middle one: 2 * 0.5 + 2 * 0.125.
    AnimationCurve smooth;
    smooth.AddKey(0, 0);
    smooth.AddKey(1, 2);
    smooth.AddKey(2, 0);
    const Case cases[] = {
        {"a line, halfway", AnimationCurve::Linear(0, -1, 1, 1), 0.5f, 0},
        {"a line, before its start", AnimationCurve::Linear(0, -1, 1, 1), -3, -1},
        {"a line, after its end", AnimationCurve::Linear(0, -1, 1, 1), 4, 1},
        {"an ease, a quarter in", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"an ease, halfway", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"smooth keys, on a key", smooth, 1, 2},
        {"smooth keys, between", smooth, 0.5f, 1.25f},
        {"a constant", AnimationCurve::Constant(3), 10, 3},
        {"no keys", AnimationCurve(), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f);
    }
}
