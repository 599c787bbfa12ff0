/*
 * Looks products up in the authored list and passes price and purchase requests on to the store.
 * Those requests need a store handed in through SetStore and purchases not disabled; the look-ups
 * work without either. The store is held as a plain pointer, so it must outlive its use here.
 */
#include "Source/Purchasing/ProductDatabase.h"

#include "Engine/Data/JsonReader.h"

namespace Source::Purchasing {

void ProductDatabase::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.ReadAssets("products", products);
}

std::shared_ptr<VornProduct> ProductDatabase::GetForId(const std::string& productId) const {
    if (productId.empty()) {
        return nullptr;
    }
    for (const auto& product : products) {
        if (product->ProductId() == productId) {
            return product;
        }
    }
    return nullptr;
}

std::vector<Engine::StoreProductDefinition> ProductDatabase::StoreProducts() const {
    std::vector<Engine::StoreProductDefinition> definitions;
    for (const auto& product : products) {
        if (product->IsInAppPurchase()) {
            definitions.push_back({product->ProductId(), product->IsConsumable()});
        }
    }
    return definitions;
}

std::optional<std::string> ProductDatabase::GetPriceForProduct(const VornProduct& product) const {
    return GetPriceForProduct(product.ProductId());
}

std::optional<std::string> ProductDatabase::GetPriceForProduct(const std::string& productId) const {
    // Both tests are needed: the disabled flag starts out false, before there is a store.
    if (store == nullptr || inAppPurchasesDisabled) {
        return std::nullopt;
    }
    return store->PriceText(productId);
}

bool ProductDatabase::RequestPurchase(const std::string& productId) const {
    if (store == nullptr || inAppPurchasesDisabled) {
        return false;
    }
    store->Purchase(productId);
    // True means the request went to the store, not that the purchase succeeded.
    return true;
}

} // namespace Source::Purchasing
