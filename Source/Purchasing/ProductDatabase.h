#pragma once

#include "Engine/Data/DataAsset.h"
#include "Engine/Device/Store.h"
#include "Source/Purchasing/VornProduct.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Source::Purchasing {

/// Every product of the game, the look-up by product id and the store's price texts. The authored asset is
/// shared by every scene, and so is its store state.
class ProductDatabase : public Engine::DataAsset {
public:
    // Read from Content/Data/ProductDatabase.json: "products", product asset names.
    std::vector<std::shared_ptr<VornProduct>> products;

    void Read(const Engine::JsonReader& fields) override;

    const std::vector<std::shared_ptr<VornProduct>>& Products() const { return products; }
    /// The first product of that id; none for an id no product has.
    std::shared_ptr<VornProduct> GetForId(const std::string& productId) const;
    /// The store products with their consumable flags, as the store registers them.
    std::vector<Engine::StoreProductDefinition> StoreProducts() const;

    /// False once the store connection is set up, true when setting it up failed.
    bool InAppPurchasesDisabled() const { return inAppPurchasesDisabled; }
    void SetInAppPurchasesDisabled(bool disabled) { inAppPurchasesDisabled = disabled; }
    /// The store that answers price texts; none before it is set up.
    void SetStore(Engine::Store* connected) { store = connected; }
    /// The store's localized price text; none when the store is not set up or does not list the product.
    std::optional<std::string> GetPriceForProduct(const VornProduct& product) const;
    std::optional<std::string> GetPriceForProduct(const std::string& productId) const;
    /// Asks the store to sell the product; false when the store is not set up.
    bool RequestPurchase(const std::string& productId) const;

private:
    bool inAppPurchasesDisabled = false;
    Engine::Store* store = nullptr;
};

} // namespace Source::Purchasing
