/*
 * Feeds fractions below, inside and above 0 to 1, and NaN, to a static action list and expects
 * clamped values, NaN as 0; Clear then drops the lambda that refers to the local vector.
 */
#include "Ovreline/Tools/LevelLoadProgress.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

using Ovreline::Tools::LevelLoadProgress;

TEST(LevelLoadProgress, ReportsTheProgressClampedToZeroToOne) {
    std::vector<float> shown;
    LevelLoadProgress::OnProgress(0.5f); // nobody listens: nothing happens
    LevelLoadProgress::yourActions.Add([&](float t) { shown.push_back(t); });
    for (float reported : {-0.2f, 0.0f, 0.4f, 1.0f, 1.3f, std::numeric_limits<float>::quiet_NaN()}) {
        LevelLoadProgress::OnProgress(reported);
    }
    EXPECT_EQ(shown, (std::vector<float>{0, 0, 0.4f, 1, 1, 0}));
    LevelLoadProgress::Clear();
    LevelLoadProgress::OnProgress(0.5f);
    EXPECT_EQ(shown.size(), 6u);
}
