#pragma once

#include "Source/Saves/Data/IPersistentState.h"

namespace Source::Purchasing {

/// The shop as the game modes reach it: a world subsystem that keeps the "shopData" chunk ("countdowns",
/// "nonConsumables") and knows the permanent bonuses the player bought.
class IShopSubsystem : public Saves::Data::IPersistentState {
public:
    virtual bool HasDoubleCash() const = 0;
    virtual bool HasInstantRepair() const = 0;
    virtual bool HasNoAds() const = 0;
};

} // namespace Source::Purchasing
