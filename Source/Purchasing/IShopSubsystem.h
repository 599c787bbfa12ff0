#pragma once

#include "Source/Saves/Data/IPersistentState.h"

#include <string>

namespace Source::Purchasing {

/// The shop as the game modes and rewards reach it: a world subsystem that keeps the "shopData" chunk
/// ("countdowns", "nonConsumables", "grantedTransactions"), the permanent bonuses the player bought and the store
/// transactions already granted. The game only ever switches a flag on.
class IShopSubsystem : public Saves::Data::IPersistentState {
public:
    virtual bool HasDoubleCash() const = 0;
    virtual void SetHasDoubleCash(bool owned) = 0;
    virtual bool HasInstantRepair() const = 0;
    virtual void SetHasInstantRepair(bool owned) = 0;
    virtual bool HasNoAds() const = 0;
    virtual void SetHasNoAds(bool owned) = 0;
    virtual bool BoughtStarterPack() const = 0;
    virtual void SetBoughtStarterPack(bool bought) = 0;
    /// Also true once every aircraft the store sells is unlocked.
    virtual bool BoughtMegaBundle() const = 0;
    virtual void SetBoughtMegaBundle(bool bought) = 0;

    /// Whether the store transaction was granted already (among the last ones kept).
    virtual bool HasGrantedTransaction(const std::string& transactionId) const = 0;
    virtual void RecordGrantedTransaction(const std::string& transactionId) = 0;
};

} // namespace Source::Purchasing
