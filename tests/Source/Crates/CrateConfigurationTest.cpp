/*
 * Checks what a crate hands out when opened and how a badly written crate is rejected on loading.
 * The drawing tests share a fixture that fills a library with aircraft, builds crates over it and
 * opens them with seeded generators, so each opening can be repeated from its seed. Over many
 * seeds they compare the sets of results with exact expectations, which catches both a value that
 * should never occur and one that is missing. The loading test changes one valid JSON crate case
 * by case and compares the error text.
 */
#include "Source/Crates/CrateConfiguration.h"

#include "Engine/Data/DataError.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Resources.h"
#include "tests/Support/HeadlessEngine.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>

using Source::Crates::CrateAircraftRewardOverride;
using Source::Crates::CrateConfiguration;
using Source::Crates::CrateRewardOverride;
using Source::Crates::DrawDetails;
using Source::Data::AircraftData;
using Source::Data::AircraftLibrary;
using Source::Data::Rarity;

namespace {

/// A library of named aircraft; each levels to 3 unless said fully levelled.
class CrateFixture : public ::testing::Test {
protected:
    // Puts the aircraft into the fixture's library and returns it, so a test can change its level
    // later and open the same crate again.
    std::shared_ptr<AircraftData> Add(const std::string& name, Rarity rarity, bool blueprint = true,
                                      bool fullyLevelled = false) {
        auto aircraft = Engine::Object::Create<AircraftData>();
        aircraft->vehicleName = name;
        aircraft->rarity = rarity;
        aircraft->requireBlueprint = blueprint;
        // Four entries stand for levels 0 to 3, so a current level of 3 means fully levelled and 1
        // leaves room for parts.
        aircraft->progression.resize(4);
        aircraft->SavedState()->currentLevel = fullyLevelled ? 3 : 1;
        library->aircrafts.push_back(aircraft);
        return aircraft;
    }
    // The minimums are included and the maximums are not, unless the two are equal: 2 and 6 give 2
    // to 5 draws, while 3 and 3 give exactly 3.
    std::shared_ptr<CrateConfiguration> Crate(int minDraws, int maxDraws, int minParts, int maxParts,
                                              std::vector<Source::Crates::RarityConfig> chances) {
        auto crate = Engine::Object::Create<CrateConfiguration>();
        crate->aircraftLibrary = library;
        crate->minimumDraws = minDraws;
        crate->maximumDraws = maxDraws;
        crate->minimumPartsRewarded = minParts;
        crate->maximumPartsRewarded = maxParts;
        crate->dropChances = std::move(chances);
        return crate;
    }
    /// An opening with both generators seeded from `seed`; counts the rarity picks.
    std::vector<DrawDetails> Open(const CrateConfiguration& crate, std::uint32_t seed,
                                  const CrateRewardOverride& fixed = {}) {
        // The changed seed keeps the rarity picks from following the same number sequence as a
        // generator seeded with the plain value.
        std::mt19937 shared(seed ^ 0x5bd1e995u);
        return crate.GetDrawDetails(fixed, seed, [&](int total) {
            ++rarityPicks;
            // The distribution includes both ends, so the result lies between 0 and total - 1. The
            // total must be at least 1, because the distribution requires a range that is not
            // reversed.
            return std::uniform_int_distribution<int>(0, total - 1)(shared);
        });
    }

    // Declared before the library, so the engine exists when the library object is created and is
    // still there when it is released.
    Tests::HeadlessEngine engine;
    std::shared_ptr<AircraftLibrary> library = Engine::Object::Create<AircraftLibrary>();
    // Adds up over all openings of a test; set it back to zero before checking a later opening.
    int rarityPicks = 0;
};

TEST_F(CrateFixture, TenThousandOpeningsKeepTheirBoundsAndDrawEachAircraftOnceWhileItsRarityLasts) {
    Add("Common A", Rarity::Common);
    Add("Common B", Rarity::Common);
    Add("Common Done", Rarity::Common, true, true);
    Add("Rare A", Rarity::Rare);
    Add("Rare B", Rarity::Rare);
    Add("Epic A", Rarity::Epic);
    Add("Common Free", Rarity::Common, false);
    const auto crate = Crate(2, 6, 5, 10, {{Rarity::Common, 50}, {Rarity::Rare, 40}, {Rarity::Epic, 10}});

    std::set<int> counts;
    std::set<int> parts;
    std::set<std::string> drawn;
    // The exact sets compared after the loop need every count, part number and aircraft to turn up
    // at least once, hence the large number of openings.
    for (std::uint32_t seed = 0; seed < 10000; ++seed) {
        const auto draws = Open(*crate, seed);
        counts.insert(static_cast<int>(draws.size()));
        // Starts empty for each opening, as the rule against early repeats holds within one crate
        // and not between crates.
        std::vector<const AircraftData*> seen;
        for (const auto& draw : draws) {
            const AircraftData& aircraft = *draw.ChosenAircraft();
            parts.insert(draw.RewardedParts());
            drawn.insert(aircraft.vehicleName);
            // A repeat is not wrong in itself. Epic has a single aircraft, so a second Epic draw
            // in one opening has to give it again.
            if (std::find(seen.begin(), seen.end(), &aircraft) != seen.end()) {
                // A repeat: every aircraft of its rarity that takes parts was drawn before it.
                for (const auto& other : library->Aircrafts()) {
                    // Fully levelled aircraft and those without a blueprint requirement are left
                    // out, since they cannot be drawn and would make each repeat look too early.
                    if (other->Rarity() == aircraft.Rarity() && other->RequireBlueprint() && !other->FullyLevelled()) {
                        EXPECT_NE(std::find(seen.begin(), seen.end(), other.get()), seen.end())
                            << "seed " << seed << ": " << aircraft.vehicleName << " again before "
                            << other->vehicleName;
                    }
                }
            }
            // Added after the check, so a draw is compared with the earlier ones and not with
            // itself.
            seen.push_back(&aircraft);
        }
    }
    // The maximum of 6 draws is never reached, nor is the maximum of 10 parts below.
    EXPECT_EQ(counts, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(parts, (std::set<int>{5, 6, 7, 8, 9}));
    // Never the fully levelled one, never the one without a blueprint requirement.
    EXPECT_EQ(drawn, (std::set<std::string>{"Common A", "Common B", "Rare A", "Rare B", "Epic A"}));

    const auto exact = Crate(3, 3, 3, 3, {{Rarity::Rare, 1}});
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        const auto draws = Open(*exact, seed);
        ASSERT_EQ(draws.size(), 3u);
        // Three Rare draws of two Rare aircraft: both come first, the third repeats one.
        EXPECT_NE(draws[0].ChosenAircraft(), draws[1].ChosenAircraft());
        for (const auto& draw : draws) {
            EXPECT_EQ(draw.RewardedParts(), 3);
        }
    }
}

TEST_F(CrateFixture, FixedContentEmptyContentFallbackAndNothingToDraw) {
    const auto commonA = Add("Common A", Rarity::Common);
    const auto commonDone = Add("Common Done", Rarity::Common, true, true);
    const auto free = Add("Common Free", Rarity::Common, false);
    const auto rareA = Add("Rare A", Rarity::Rare);
    // The one rarity offered has no aircraft in the library, which forces the fallback in each
    // random draw.
    const auto crate = Crate(2, 4, 3, 8, {{Rarity::Legendary, 1}});

    // Fixed content, whatever the bounds, the levels and the blueprint requirement; no random number drawn.
    CrateRewardOverride fixed;
    // Both aircraft are ones that a random draw would pass over, and 10 parts lies above the
    // crate's own range of 3 to 7.
    fixed.rewardableAircrafts = {CrateAircraftRewardOverride{commonDone, 10}, CrateAircraftRewardOverride{free, 5}};
    const auto draws = Open(*crate, 7, fixed);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].ChosenAircraft(), commonDone);
    EXPECT_EQ(draws[0].RewardedParts(), 10);
    EXPECT_EQ(draws[1].ChosenAircraft(), free);
    EXPECT_EQ(draws[1].RewardedParts(), 5);
    EXPECT_EQ(rarityPicks, 0);

    // An empty override draws at random; Legendary has no aircraft, so every draw falls back to those taking parts.
    std::set<std::shared_ptr<AircraftData>> fallback;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        const auto random = Open(*crate, seed, CrateRewardOverride{});
        ASSERT_GE(random.size(), 2u);
        ASSERT_LE(random.size(), 3u);
        for (const auto& draw : random) {
            fallback.insert(draw.ChosenAircraft());
        }
    }
    // The fallback crosses rarities, taking in Common and Rare alike, but still leaves out the
    // levelled aircraft and the one without a blueprint requirement.
    EXPECT_EQ(fallback, (std::set<std::shared_ptr<AircraftData>>{commonA, rareA}));
    EXPECT_TRUE(crate->CanDraw());

    // Nobody takes parts any more: no draw at all, and the shop is told before it sells.
    commonA->SavedState()->currentLevel = 3;
    rareA->SavedState()->currentLevel = 3;
    // The 200 openings above have raised the count, so it is cleared to show that the next opening
    // picks no rarity.
    rarityPicks = 0;
    EXPECT_FALSE(crate->CanDraw());
    EXPECT_TRUE(Open(*crate, 3).empty());
    EXPECT_EQ(rarityPicks, 0);
    // Fixed content does not depend on the levels, so such a crate can still be opened.
    EXPECT_TRUE(crate->CanDraw(fixed));
}

TEST(CrateConfigurationLoad, EachBrokenFieldIsAContentErrorNamingTheCrateAndTheField) {
    Tests::HeadlessEngine engine;
    // Registered under the name that the JSON uses, so the reference to the library resolves and
    // each case fails on its own field alone.
    Engine::Resources::Add("Library", Engine::Object::Create<AircraftLibrary>());
    const nlohmann::json valid = nlohmann::json::parse(R"({
        "aircraftLibrary": "Library", "id": 4, "crateName": "TEST CRATE",
        "minimumDraws": 2, "maximumDraws": 4, "minimumPartsRewarded": 3, "maximumPartsRewarded": 8,
        "dropChances": [{"rarity": "Common", "weight": 70}, {"rarity": "Rare", "weight": 30}]})");
    struct Case {
        const char* patch;   ///< merged into the valid crate (null removes a key)
        std::string message; ///< empty: loads
    };
    const std::vector<Case> cases = {
        {"{}", ""},
        {R"({"minimumDraws": 3, "maximumDraws": 3})", ""},
        {R"({"maximumDraws": 1})", "Crates/Broken: field 'maximumDraws': 1 is below minimumDraws, 2"},
        {R"({"minimumPartsRewarded": 9})",
         "Crates/Broken: field 'maximumPartsRewarded': 8 is below minimumPartsRewarded, 9"},
        {R"({"dropChances": []})",
         "Crates/Broken: field 'dropChances': a crate needs at least one rarity with a weight"},
        {R"({"dropChances": null})",
         "Crates/Broken: field 'dropChances': a crate needs at least one rarity with a weight"},
        {R"({"dropChances": [{"rarity": "Epic", "weight": 0}]})",
         "Crates/Broken: field 'dropChances[0].weight': 0 is below the least allowed, 1"},
        {R"({"aircraftLibrary": null})", "Crates/Broken: field 'aircraftLibrary': missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patch);
        nlohmann::json json = valid;
        // A merge patch replaces an array as a whole. The Epic case therefore leaves one entry in
        // place of the two valid ones, and its error names index 0.
        json.merge_patch(nlohmann::json::parse(c.patch));
        const auto crate = Engine::Object::Create<CrateConfiguration>();
        const Engine::JsonReader reader(json, "Crates/Broken");
        if (c.message.empty()) {
            EXPECT_NO_THROW(crate->Read(reader));
            continue;
        }
        try {
            crate->Read(reader);
            // Reached when nothing was thrown. It records the failure without throwing, so the
            // loop goes on to the next case.
            ADD_FAILURE() << "loaded";
        } catch (const Engine::DataError& error) {
            // Looks for the expected text anywhere in the message, so further wording around it
            // does not matter.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
