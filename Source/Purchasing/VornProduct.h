#pragma once

#include "Engine/Data/DataAsset.h"
#include "Engine/Device/Store.h"
#include "Source/Purchasing/NamedReward.h"
#include "Source/Purchasing/ProductGroup.h"
#include "Source/Purchasing/ProductPrice.h"
#include "Source/Purchasing/SubProductGroup.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Source::Purchasing {

/// A product grant that failed; the message gives the reason.
class VornRewardingException : public std::runtime_error {
public:
    explicit VornRewardingException(const std::string& reason) : std::runtime_error(reason) {}
};

/// Something the shop sells (or the game hands out), the reward it grants and its price: the store's, for a store
/// product, else `productPrice` in a currency.
class VornProduct : public Engine::DataAsset {
public:
    // Read from its data file in Content/Data/Products (or Content/Data).
    std::string productId; ///< the store's product id for a store product
    Purchasing::ProductGroup productGroup = Purchasing::ProductGroup::None;
    Purchasing::SubProductGroup subProductGroup = Purchasing::SubProductGroup::None;
    bool isConsumable = false;
    bool isInAppPurchase = false;
    std::shared_ptr<NamedReward> reward;
    Purchasing::ProductPrice productPrice;

    /// "productId", "productGroup", "subProductGroup", "isConsumable", "isInAppPurchase", "reward" (an object with
    /// its "kind") and "productPrice" ({"price", "currencyType"}). A store product needs an id, an Upgrades or
    /// SeasonPass product its sub-group, and a composite reward may hold no crate (it would never be opened).
    void Read(const Engine::JsonReader& fields) override;

    const std::string& ProductId() const { return productId; }
    Purchasing::ProductGroup ProductGroup() const { return productGroup; }
    Purchasing::SubProductGroup SubProductGroup() const { return subProductGroup; }
    bool IsConsumable() const { return isConsumable; }
    bool IsInAppPurchase() const { return isInAppPurchase; }
    const std::shared_ptr<NamedReward>& Reward() const { return reward; }
    const Purchasing::ProductPrice& ProductPrice() const { return productPrice; }
    /// The reward's name and description terms, translated where said; its sprite.
    std::string ProductName() const;
    std::string LocalizedProductName() const;
    std::string Description() const;
    std::string ProductSprite() const;

    /// Whether GrantPurchase would grant here (asked before a price is taken).
    bool CanGrantPurchase(const System::BaseGameMode* gameMode,
                          Ui::MainMenu::MainMenuState hostState = Ui::MainMenu::MainMenuState::Shop) const;
    /// Grants the reward with its rewarding panel shown over `hostState`; throws VornRewardingException, having
    /// granted nothing, when it cannot be granted here (a currency outside the main menu, no reward).
    void GrantPurchase(System::BaseGameMode* gameMode,
                       Ui::MainMenu::MainMenuState hostState = Ui::MainMenu::MainMenuState::Shop) const;
    /// The grant of a completed store purchase, over the shop: refuses a record of another product id.
    void GrantPurchase(System::BaseGameMode* gameMode, const Engine::StorePurchase& storeProduct, bool show) const;
};

} // namespace Source::Purchasing
