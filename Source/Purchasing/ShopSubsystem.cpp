/*
 * Holds the shop state in memory and copies it to and from the save's shop compound. Restoring
 * replaces each part found in the save, and storing writes all three parts. The mega bundle
 * differs from the other flags: its answer can also come from the aircraft the player has, and
 * storing makes that answer permanent. Restore before asking for the starter-pack countdown,
 * because merely asking can start one.
 */
#include "Source/Purchasing/ShopSubsystem.h"

#include "Engine/Data/JsonReader.h"
#include "Ovreline/Core/World.h"
#include "Source/Saves/Data/SaveTags.h"
#include "Source/System/BaseGameMode.h"

#include <algorithm>

namespace Source::Purchasing {

namespace {

using Saves::Data::SaveTags;

// Tag names of the save format: after a rename, data in existing saves would no longer be found.
constexpr const char* NonConsumables = "nonConsumables";
constexpr const char* CountdownsTag = "countdowns";
constexpr const char* GrantedTransactions = "grantedTransactions";

} // namespace

void ShopSubsystem::Read(const Engine::JsonReader& fields) {
    WorldSubsystem::Read(fields);
    fields.Read("starterPackDuration", starterPackDuration);
    if (starterPackDuration < 0) {
        fields.Fail("starterPackDuration", "hours are 0 or more");
    }
}

bool ShopSubsystem::BoughtMegaBundle() const {
    if (boughtMegaBundle) {
        return true;
    }
    const Engine::Ref<Ovreline::Core::World> world = GetWorld();
    const auto mode = world ? world->GetGameMode<System::BaseGameMode>() : Engine::Ref<System::BaseGameMode>();
    return mode && mode->AircraftData() && mode->AircraftData()->HasAllPurchasableAircrafts();
}

bool ShopSubsystem::HasGrantedTransaction(const std::string& transactionId) const {
    return std::find(grantedTransactions.begin(), grantedTransactions.end(), transactionId) !=
           grantedTransactions.end();
}

void ShopSubsystem::RecordGrantedTransaction(const std::string& transactionId) {
    // A known id keeps its old place in the queue; recording it again does not make it newer.
    if (HasGrantedTransaction(transactionId)) {
        return;
    }
    grantedTransactions.push_back(transactionId);
    // The oldest ids leave from the front: recording a 101st drops the first, which
    // HasGrantedTransaction then no longer knows.
    while (grantedTransactions.size() > KeptTransactions) {
        grantedTransactions.pop_front();
    }
}

ShopCountDownTimer& ShopSubsystem::StarterPackCountdown() {
    for (ShopCountDownTimer& timer : countdowns) {
        // Matched by id alone, so an expired timer is returned too and asking again does not
        // restart the offer.
        if (timer.Id() == StarterPackTimerId) {
            return timer;
        }
    }
    // The reference points into the vector, so it must not be kept across a restore or another
    // added timer.
    return countdowns.emplace_back(StarterPackTimerId, Engine::DateTime::Now(), starterPackDuration);
}

void ShopSubsystem::RestoreSaveData(const Saves::Data::ISaveData& saveData) {
    const std::shared_ptr<Engine::NbtCompound> shop = saveData.ShopData();
    if (!shop) {
        return;
    }
    if (const auto saved = shop->Get<Engine::NbtCompound>(CountdownsTag)) {
        // Timers already held are dropped first, as the saved ones would otherwise be added beside
        // them.
        countdowns.clear();
        for (const Engine::NbtChild& child : saved->Children()) {
            // Only compounds are timers; anything else under the name is not ours to read.
            if (const auto* timer = dynamic_cast<const Engine::NbtCompound*>(child.get())) {
                countdowns.emplace_back(*timer);
            }
        }
    }
    if (const auto flags = shop->Get<Engine::NbtCompound>(NonConsumables)) {
        boughtStarterPack = SaveTags::GetBoolean(*flags, "boughtStarterPack");
        boughtMegaBundle = SaveTags::GetBoolean(*flags, "boughtMegaBundle");
        hasDoubleCash = SaveTags::GetBoolean(*flags, "hasDoubleCash");
        hasInstantRepair = SaveTags::GetBoolean(*flags, "hasInstantRepair");
        hasNoAds = SaveTags::GetBoolean(*flags, "hasNoAds");
    }
    if (const auto granted = SaveTags::GetStringList(*shop, GrantedTransactions)) {
        grantedTransactions.assign(granted->begin(), granted->end());
        // A saved list longer than the limit keeps its newest ids, at the back.
        while (grantedTransactions.size() > KeptTransactions) {
            grantedTransactions.pop_front();
        }
    }
}

void ShopSubsystem::StoreSaveData(Saves::Data::ISaveData& saveData) {
    const std::shared_ptr<Engine::NbtCompound> shop = saveData.ShopData();
    if (!shop) {
        return;
    }
    auto timers = std::make_shared<Engine::NbtCompound>(CountdownsTag);
    for (const ShopCountDownTimer& timer : countdowns) {
        timers->Set(timer.GetSaveData());
    }
    shop->Set(std::move(timers));
    auto flags = std::make_shared<Engine::NbtCompound>(NonConsumables);
    SaveTags::SetBooleanTag(*flags, "boughtStarterPack", boughtStarterPack);
    // The getter's answer is stored, not the field: if all purchasable aircraft are unlocked at a
    // save, the bundle counts as bought after the next restore, even if more aircraft are added
    // later.
    SaveTags::SetBooleanTag(*flags, "boughtMegaBundle", BoughtMegaBundle());
    SaveTags::SetBooleanTag(*flags, "hasDoubleCash", hasDoubleCash);
    SaveTags::SetBooleanTag(*flags, "hasInstantRepair", hasInstantRepair);
    SaveTags::SetBooleanTag(*flags, "hasNoAds", hasNoAds);
    shop->Set(std::move(flags));
    SaveTags::SetStringList(*shop, GrantedTransactions, {grantedTransactions.begin(), grantedTransactions.end()});
}

} // namespace Source::Purchasing
