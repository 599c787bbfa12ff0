#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// The store's record of a completed purchase.
struct StorePurchase {
    std::string productId;
    std::string transactionId;
    bool operator==(const StorePurchase&) const = default;
};

/// A product the game registers with the store.
struct StoreProductDefinition {
    std::string productId;
    bool consumable = false;
};

/// Why a purchase did not complete.
enum class StoreFailureReason { Cancelled, PurchasingUnavailable, ProductUnavailable, Unknown };

/// The platform store (in-app purchases) as the game sees it: registration of the product ids, purchases, their
/// reports and the localized price texts. A completed purchase stays pending, and is reported again at every
/// Initialize, until the game confirms it. Reports come on the main thread, never inside the call that caused
/// them. Main thread only.
class Store {
public:
    struct Callbacks {
        std::function<void()> initialized;
        std::function<void(const std::string& reason)> initializeFailed;
        std::function<void(const StorePurchase& purchase)> purchaseCompleted;
        /// `productId` is empty when the store names no product.
        std::function<void(const std::string& productId, StoreFailureReason reason, const std::string& message)>
            purchaseFailed;
    };

    virtual ~Store() = default;

    /// The store of this machine: the local one.
    static Store& Instance();

    /// Replaces the callbacks; empty ones drop their reports.
    virtual void SetCallbacks(Callbacks callbacks) = 0;
    /// Registers the products; answers initialized (then the pending purchases, each as completed) or
    /// initializeFailed.
    virtual void Initialize(const std::vector<StoreProductDefinition>& products) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Purchase(const std::string& productId) = 0;
    /// The game holds what the purchase gave: the store forgets it.
    virtual void Confirm(const std::string& transactionId) = 0;
    /// The localized price text of a registered product; none before Initialize succeeded or for a product the
    /// store does not list.
    virtual std::optional<std::string> PriceText(const std::string& productId) const = 0;
};

} // namespace Engine
