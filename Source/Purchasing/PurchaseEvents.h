#pragma once

#include "Engine/Device/Store.h"
#include "Ovreline/Tools/Events/Event.h"

#include <memory>
#include <utility>

namespace Source::Purchasing {

class ProductDatabase;
class VornProduct;

/// A store purchase completed and its product was granted and saved.
class PurchaseSuccessEvent : public Ovreline::Tools::Events::Event<PurchaseSuccessEvent> {
public:
    PurchaseSuccessEvent(Engine::StorePurchase inAppProduct, std::shared_ptr<VornProduct> product)
        : inAppProduct(std::move(inAppProduct)), product(std::move(product)) {}
    const Engine::StorePurchase& InAppProduct() const { return inAppProduct; }
    const std::shared_ptr<VornProduct>& Product() const { return product; }

private:
    Engine::StorePurchase inAppProduct;
    std::shared_ptr<VornProduct> product;
};

/// A store purchase failed, or granting it did; none when the store named no product the game knows.
class PurchaseFailedEvent : public Ovreline::Tools::Events::Event<PurchaseFailedEvent> {
public:
    explicit PurchaseFailedEvent(std::shared_ptr<VornProduct> product) : productOfFailure(std::move(product)) {}
    const std::shared_ptr<VornProduct>& ProductOfFailure() const { return productOfFailure; }

private:
    std::shared_ptr<VornProduct> productOfFailure;
};

/// The player cancelled a store purchase.
class PurchaseCancelledEvent : public Ovreline::Tools::Events::Event<PurchaseCancelledEvent> {
public:
    explicit PurchaseCancelledEvent(std::shared_ptr<VornProduct> product) : product(std::move(product)) {}
    const std::shared_ptr<VornProduct>& Product() const { return product; }

private:
    std::shared_ptr<VornProduct> product;
};

/// The store connection was set up, or setting it up failed (the database's InAppPurchasesDisabled says which).
class IAPInitializedEvent : public Ovreline::Tools::Events::Event<IAPInitializedEvent> {
public:
    explicit IAPInitializedEvent(std::shared_ptr<ProductDatabase> products) : products(std::move(products)) {}
    const std::shared_ptr<ProductDatabase>& Products() const { return products; }

private:
    std::shared_ptr<ProductDatabase> products;
};

} // namespace Source::Purchasing
