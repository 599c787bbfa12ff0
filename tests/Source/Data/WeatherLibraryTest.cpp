/*
 * Checks how a weather profile is drawn from the library with its rarity as its weight, and what a
 * fresh profile holds. The draw sorts the profiles by rarity, adds the rarities up and picks the
 * one in whose share a number below the total falls. That number comes from a function passed in
 * by the test, which makes the outcome exact, or from the shared generator, which is tested by its
 * frequencies.
 */
#include "Source/Data/WeatherLibrary.h"

#include "Ovreline/Tools/WeightedRandom.h"

#include <gtest/gtest.h>
#include <map>

using Source::Data::WeatherLibrary;
using Source::Data::WeatherProfile;

namespace {

std::shared_ptr<WeatherProfile> Profile(const std::string& name, int rarity) {
    auto profile = Engine::Object::Create<WeatherProfile>();
    profile->SetName(name);
    profile->rarity = rarity;
    return profile;
}

} // namespace

// A profile owns as many numbers as its rarity, in sorted order: Fog has 0, Rain 1 to 3, Snow 4 to
// 6 and Storm 7 to 12. The cases probe the edges of these shares.
TEST(WeatherLibrary, DrawsOverTheProfilesOrderedByRarity) {
    auto library = Engine::Object::Create<WeatherLibrary>();
    library->profiles = {Profile("Storm", 6), Profile("Fog", 1), Profile("Rain", 3), Profile("Snow", 3)};
    // Ordered: Fog 1, Rain 3, Snow 3 (list order kept), Storm 6; total 13.
    struct Case {
        int r;
        const char* profile;
    } cases[] = {{0, "Fog"}, {1, "Rain"}, {3, "Rain"}, {4, "Snow"}, {6, "Snow"}, {7, "Storm"}, {12, "Storm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        int total = 0;
        // Stands in for the generator: it is given the total and returns the number drawn, here
        // fixed by the case.
        auto drawn = library->GetRandomProfile([&](int t) {
            total = t;
            return c.r;
        });
        EXPECT_EQ(total, 13);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->GetName(), c.profile);
    }
    EXPECT_EQ(library->profiles[0]->GetName(), "Storm"); // the library's order is left alone
}

TEST(WeatherLibrary, DrawsInProportionToRarityWithTheSharedGenerator) {
    auto library = Engine::Object::Create<WeatherLibrary>();
    library->profiles = {Profile("Clear", 6), Profile("Fog", 1), Profile("Rain", 3)};
    // A fixed seed makes the counts repeatable from run to run.
    Ovreline::Tools::WeightedRandom::Seed(8);
    std::map<std::string, int> counts;
    for (int i = 0; i < 10000; ++i) {
        ++counts[library->GetRandomProfile()->GetName()];
    }
    // The total is 10, so Fog is expected in 1 of 10 draws. The tolerances are about five standard
    // deviations; for Fog that is 5 times 30.
    EXPECT_NEAR(counts["Fog"], 1000, 150);
    EXPECT_NEAR(counts["Rain"], 3000, 250);
    EXPECT_NEAR(counts["Clear"], 6000, 250);
}

TEST(WeatherLibrary, AllZeroRaritiesGiveTheFirstAndAnEmptyLibraryNone) {
    auto library = Engine::Object::Create<WeatherLibrary>();
    EXPECT_EQ(library->GetRandomProfile(), nullptr);
    library->profiles = {Profile("Calm", 0), Profile("Haze", 0)};
    // Repeated because the shared generator supplies the number; with a total of 0 the answer must
    // not depend on it.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(library->GetRandomProfile()->GetName(), "Calm");
    }
    library->profiles.push_back(Profile("Rain", 2));
    EXPECT_EQ(library->GetRandomProfile([](int) { return 1; })->GetName(), "Rain"); // rarity 0 is never drawn
}

TEST(WeatherProfile, StartsClearAtFortyMetresAndPicksTheSkyByTimeOfDay) {
    auto profile = Engine::Object::Create<WeatherProfile>();
    EXPECT_EQ(profile->CloutAltitude(), 40);
    EXPECT_EQ(profile->WindStrength(), Source::Data::WindStrength::NoWind);
    EXPECT_EQ(profile->Coverage(), Source::Data::CloudCoverage::Clear);
    EXPECT_EQ(profile->Precipitation(), Source::Data::Precipitation::None);
    EXPECT_EQ(profile->TurbulenceStrength(), 0);
    EXPECT_FALSE(profile->LowVisibility());
    // With rarity 0 a fresh profile has no share in a draw until it is given a weight.
    EXPECT_EQ(profile->Rarity(), 0);

    profile->daySky = "SkyboxClearDay";
    profile->nightSky = "SkyboxClearNight";
    EXPECT_EQ(profile->GetSky(Source::Environment::TimeOfDay::Day), "SkyboxClearDay");
    EXPECT_EQ(profile->GetSky(Source::Environment::TimeOfDay::Night), "SkyboxClearNight");
}
