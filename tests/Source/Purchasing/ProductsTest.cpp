/*
 * Checks that a product file is refused at load time when its reward or its grouping could not
 * work, and that the message names the product. Each case writes its JSON to a temporary folder,
 * loads it through the resource system and compares the text of the error. A last case loads
 * without error, so the rules are also shown not to refuse too much.
 */
#include "Engine/Data/DataError.h"
#include "Engine/Data/Resources.h"
#include "Source/Purchasing/ProductDatabase.h"
#include "Source/System/SystemTypes.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using Source::Purchasing::VornProduct;

/// Loads one product from its JSON; the load's error, or "" when it loaded.
std::string LoadError(const std::string& json) {
    Tests::HeadlessEngine engine;
    // The types are registered before the load because the JSON gives its type as text.
    Source::System::RegisterSystemTypes();
    Tests::TempDir folder;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // load below reads a complete file.
    std::ofstream(folder / "Product.json") << json;
    // The data folder is global state. It is put back before returning, so that later tests do not
    // look in a folder deleted with this call.
    const std::filesystem::path previous = Engine::Resources::GetDataFolder();
    Engine::Resources::SetDataFolder(folder.Path());
    std::string error;
    try {
        Engine::Resources::Load<VornProduct>("Product");
    } catch (const Engine::DataError& failure) {
        error = failure.what();
    }
    Engine::Resources::SetDataFolder(previous);
    return error;
}

TEST(VornProduct, TheLoadRefusesAProductThatCouldNeverBeGrantedOrSoldNamingIt) {
    struct Case {
        const char* name;
        const char* json;
        const char* error;
    };
    // The nested crate case shows that the search goes through composites at each depth it meets.
    // The store product without an id is named after its file, Product, because it has no id to
    // print.
    const Case cases[] = {
        {"a crate inside a composite",
         R"({"type": "VornProduct", "productId": "skyvora.bundle", "reward": {"kind": "CompositeReward", "rewards": [
             {"kind": "ResourceReward", "rewardedAmount": 5}, {"kind": "CrateReward"}]}})",
         "product skyvora.bundle: a CompositeReward may hold no CrateReward"},
        {"a crate deeper inside",
         R"({"type": "VornProduct", "productId": "skyvora.bundle", "reward": {"kind": "CompositeReward", "rewards": [
             {"kind": "CompositeReward", "rewards": [{"kind": "CrateReward"}]}]}})",
         "product skyvora.bundle: a CompositeReward may hold no CrateReward"},
        {"a store product without its id",
         R"({"type": "VornProduct", "isInAppPurchase": true, "reward": {"kind": "GoldPassReward"}})",
         "product Product is sold by the store and needs its store product id"},
        {"an upgrade without its sub-group",
         R"({"type": "VornProduct", "productId": "skyvora.up", "productGroup": "Upgrades",
             "reward": {"kind": "PermanentBonusReward", "doubleCash": true}})",
         "product skyvora.up is an upgrade"},
        {"the season pass without its sub-group",
         R"({"type": "VornProduct", "productId": "skyvora.pass", "productGroup": "SeasonPass",
             "subProductGroup": "DoubleCashUpgrade", "reward": {"kind": "GoldPassReward"}})",
         "product skyvora.pass is the season pass"},
        {"an unknown kind",
         R"({"type": "VornProduct", "productId": "skyvora.x", "reward": {"kind": "FreeLunchReward"}})",
         "unknown reward kind \"FreeLunchReward\"; the reward kinds are: ResourceReward, CrateReward, "
         "SingleAircraftReward, MultiAircraftReward, GoldPassReward, PermanentBonusReward, CompositeReward, "
         "StarterPackReward"},
        {"a crate alone is fine",
         R"({"type": "VornProduct", "productId": "skyvora.crate", "productGroup": "Crates",
             "reward": {"kind": "CrateReward"}})",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = LoadError(c.json);
        // Searching for an empty text succeeds in any string, so the case that expects no error
        // has to compare for equality.
        if (std::string(c.error).empty()) {
            EXPECT_EQ(error, "");
        } else {
            // The expected text may be part of a longer message; the full message is printed when
            // it is not found.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

} // namespace
