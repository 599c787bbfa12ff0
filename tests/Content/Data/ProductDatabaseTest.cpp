/*
 * Compares the product database with the local store's price catalogue. Each product needs an id
 * of its own and a reward; those bought in the store must also appear in the catalogue with the
 * same consumable flag, and the others may not sell tokens.
 */
#include "Source/Purchasing/ProductDatabase.h"

#include "Content/RegisterContent.h"
#include "Engine/Data/Resources.h"
#include "Engine/Device/LocalStore.h"
#include "tests/Support/HeadlessEngine.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

using Source::Purchasing::ProductGroup;

TEST(ProductDatabase, ListsEveryProductOnceAndPricesEachStoreProductInTheLocalCatalogue) {
    Tests::HeadlessEngine engine;
    Content::RegisterContent();
    const auto database = Engine::Resources::Load<Source::Purchasing::ProductDatabase>("ProductDatabase");
    ASSERT_TRUE(database);
    // The catalogue is read as plain JSON, so the comparison does not depend on the store's own
    // reader.
    std::ifstream in(Engine::Resources::GetDataFolder() / "Store/LocalStoreCatalogue.json");
    const nlohmann::json catalogue = nlohmann::json::parse(in);
    std::set<std::string> ids;
    bool cashPackAtOneHundredTokens = false;
    for (const auto& product : database->Products()) {
        SCOPED_TRACE(product->GetName());
        EXPECT_TRUE(ids.insert(product->ProductId()).second) << "an id given twice";
        ASSERT_TRUE(product->Reward());
        if (product->IsInAppPurchase()) {
            const auto& entries = catalogue.at("products");
            const auto entry = std::find_if(entries.begin(), entries.end(),
                                            [&](const auto& e) { return e.at("id") == product->ProductId(); });
            // This has to stop the test, because the next line dereferences the entry.
            ASSERT_NE(entry, entries.end()) << "the local store has no price for it";
            // A catalogue entry without the field counts as not consumable.
            EXPECT_EQ(entry->value("consumable", false), product->IsConsumable());
        } else {
            EXPECT_NE(product->ProductGroup(), ProductGroup::Token) << "tokens are sold by the store";
        }
        // Stays true once a match is found: at least one cash product must cost exactly 100
        // tokens.
        cashPackAtOneHundredTokens =
            cashPackAtOneHundredTokens ||
            (product->ProductGroup() == ProductGroup::Cash && product->ProductPrice().Price() == 100 &&
             product->ProductPrice().CurrencyType() == Source::Tools::CurrencyType::Tokens);
    }
    EXPECT_TRUE(cashPackAtOneHundredTokens);
    // The lookup by id must return the same object as loading the product's file by name.
    EXPECT_EQ(database->GetForId("InstantCash"),
              Engine::Resources::Load<Source::Purchasing::VornProduct>("Products/InstantCash"));
}

} // namespace
