/*
 * Checks the weather pieces of the environment: how the turbulence push rises inside a cloud and
 * fades after it, the wind lookups with their random draws, and the scaling of the planet to the
 * camera. The turbulence test is one continuous story on a stepped engine clock, so its
 * expectations depend on the steps before them. The other tests call static functions and need no
 * engine.
 */
#include "Source/Environment/Turbulence.h"

#include "Engine/Core/Random.h"
#include "Source/Environment/PlanetFollower.h"
#include "Source/Tools/WeatherTools.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <stdexcept>

using Source::Environment::Turbulence;

namespace {

Source::Environment::WeatherInfo Stormy() {
    auto profile = std::make_shared<Source::Data::WeatherProfile>();
    profile->turbulenceStrength = 4;
    return {profile, Source::Data::WindDirection::Right};
}

} // namespace

TEST(Turbulence, PicksUpInACloudAndDiesOutAfterLeavingIt) {
    Tests::HeadlessEngine engine;
    Turbulence turbulence;
    turbulence.Prepare(Stormy());
    EXPECT_TRUE(turbulence.IsDone()) << "no push before the first cloud";
    turbulence.OnEnterCloud();
    EXPECT_FALSE(turbulence.IsDone());
    engine.StepSeconds(0.5);
    // Half a second in, a straight ramp would give 2; the expected 1 is 4 × 0.5 × 0.5, and the 0.2
    // leaves room for frame steps.
    EXPECT_NEAR(turbulence.SamplePushForce(), 4 * 0.25f, 0.2f) << "eased in";
    engine.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(turbulence.SamplePushForce(), 4) << "full strength a second in";
    turbulence.OnExitCloud();
    engine.StepSeconds(1.5);
    EXPECT_FALSE(turbulence.IsDone());
    EXPECT_GT(turbulence.SamplePushForce(), 0.0f);
    // Back in before the release ends: the pickup goes on from where it was, not from 0.
    turbulence.OnEnterCloud();
    EXPECT_FLOAT_EQ(turbulence.SamplePushForce(), 4);
    turbulence.OnExitCloud();
    // The release was still running after 1.5 seconds and must be over after 3.1, counted from
    // this second exit.
    engine.StepSeconds(3.1);
    EXPECT_TRUE(turbulence.IsDone());
    EXPECT_FLOAT_EQ(turbulence.SamplePushForce(), 0);
}

TEST(WeatherTools, WindSpeedsAndDirectionsAndUnknownValues) {
    using Source::Tools::WeatherTools;
    EXPECT_EQ(WeatherTools::GetWindSpeed(Source::Data::WindStrength::Strong), 20);
    EXPECT_EQ(WeatherTools::AdjustWindDirection(Source::Data::WindDirection::Right, 12), -12);
    try {
        WeatherTools::GetWindSpeed(static_cast<Source::Data::WindStrength>(4));
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "ws: Unknown wind strength type 4");
    }
}

TEST(WeatherTools, RandomEnumValueGivesEveryDeclaredValue) {
    using Source::Tools::WeatherTools;
    // A fixed seed makes the draws repeat from run to run, so 200 of them cannot miss a value by
    // chance one day and not another.
    Engine::Random::Seed(3);
    std::set<Source::Data::WindDirection> directions;
    std::set<Source::Data::WindStrength> strengths;
    for (int i = 0; i < 200; ++i) {
        directions.insert(WeatherTools::RandomEnumValue<Source::Data::WindDirection>());
        strengths.insert(WeatherTools::RandomEnumValue<Source::Data::WindStrength>());
    }
    EXPECT_EQ(directions.size(), 2u);
    EXPECT_EQ(strengths.size(), 4u) << "each of NoWind, Normal, Strong and Extreme";
}

TEST(PlanetFollower, ScalesToTheCameraAndKeepsItsScaleForABoxWithoutHeight) {
    using Source::Environment::PlanetFollower;
    // The factor of 5 multiplies both axes, 1 to 5 and 2 to 10, so the proportions stay.
    EXPECT_EQ(PlanetFollower::CalibratedScale({1, 2}, 20, 5), (Engine::Vec2{5, 10})) << "20 × 2.5 ÷ 10";
    EXPECT_EQ(PlanetFollower::CalibratedScale({1, 2}, 20, 0), (Engine::Vec2{1, 2}));
}
