#pragma once

#include "Ovreline/Core/Subsystems/WorldSubsystem.h"
#include "Source/Purchasing/IShopSubsystem.h"
#include "Source/Purchasing/ShopCountDownTimer.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace Source::Purchasing {

/// What the player owns for good from the shop, the shop's named countdowns and the store transactions already
/// granted, kept in the "shopData" chunk: "nonConsumables" (five int flags, 1 = owned; any other value reads as
/// not owned), "countdowns" (a compound per timer) and "grantedTransactions" (the last 100 ids). A world
/// subsystem doing no work of its own: the base game mode restores and stores it with the game.
class ShopSubsystem : public Ovreline::Core::Subsystems::WorldSubsystem, public IShopSubsystem {
public:
    static constexpr std::size_t KeptTransactions = 100;
    static constexpr const char* StarterPackTimerId = "starterPack";

    /// Authored (Content/Data/ShopSubsystem.json): hours of the starter-pack offer, from its first read.
    std::int32_t starterPackDuration = 48;

    void Read(const Engine::JsonReader& fields) override;

    bool HasDoubleCash() const override { return hasDoubleCash; }
    void SetHasDoubleCash(bool owned) override { hasDoubleCash = owned; }
    bool HasInstantRepair() const override { return hasInstantRepair; }
    void SetHasInstantRepair(bool owned) override { hasInstantRepair = owned; }
    bool HasNoAds() const override { return hasNoAds; }
    void SetHasNoAds(bool owned) override { hasNoAds = owned; }
    bool BoughtStarterPack() const override { return boughtStarterPack; }
    void SetBoughtStarterPack(bool bought) override { boughtStarterPack = bought; }
    /// Bought, or every store-sold aircraft of the world's game mode is unlocked.
    bool BoughtMegaBundle() const override;
    void SetBoughtMegaBundle(bool bought) override { boughtMegaBundle = bought; }

    bool HasGrantedTransaction(const std::string& transactionId) const override;
    void RecordGrantedTransaction(const std::string& transactionId) override;

    const std::vector<ShopCountDownTimer>& Countdowns() const { return countdowns; }
    /// The "starterPack" timer; the first read starts it now for `starterPackDuration` hours.
    ShopCountDownTimer& StarterPackCountdown();

    /// A missing compound leaves its part as it is.
    void RestoreSaveData(const Saves::Data::ISaveData& saveData) override;
    void StoreSaveData(Saves::Data::ISaveData& saveData) override;

private:
    bool hasDoubleCash = false;
    bool hasInstantRepair = false;
    bool hasNoAds = false;
    bool boughtStarterPack = false;
    bool boughtMegaBundle = false;
    std::vector<ShopCountDownTimer> countdowns;
    std::deque<std::string> grantedTransactions;
};

} // namespace Source::Purchasing
