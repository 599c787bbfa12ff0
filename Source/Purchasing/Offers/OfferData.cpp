/*
 * Decides which special offers still make sense. Each CanShow asks the game mode, or the shop or
 * season pass behind it, whether the player already owns the thing, and answers false when what it
 * must ask is absent. Aircraft offers instead look at the unlock state of each product's aircraft
 * and draw one that is still locked.
 */
#include "Source/Purchasing/Offers/OfferData.h"

#include "Engine/Core/Random.h"
#include "Engine/Data/JsonReader.h"
#include "Source/Purchasing/SingleAircraftReward.h"
#include "Source/System/BaseGameMode.h"

namespace Source::Purchasing::Offers {

void OfferData::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.Read("weight", weight);
    if (weight < 1) {
        // A weight of 0 could never be drawn and a negative one breaks the weighted pick.
        fields.Fail("weight", "an offer's weight is 1 or more");
    }
    fields.ReadAsset("product", product);
    // NeedsProduct is virtual, so AircraftOfferData, which picks from its own list, may leave the
    // field out.
    if (product == nullptr && NeedsProduct()) {
        fields.Fail("product", "an offer names its product");
    }
}

const System::BaseGameMode* OfferData::GameMode() const {
    // Tested at each call, because the referenced game mode can go away while this asset stays
    // loaded.
    return gameMode ? gameMode.Get() : nullptr;
}

bool DoubleCashOfferData::CanShow() const {
    const auto* mode = GameMode();
    return mode != nullptr && !mode->HasDoubleCash();
}

bool InstantRepairOfferData::CanShow() const {
    const auto* mode = GameMode();
    return mode != nullptr && !mode->HasInstantRepair();
}

bool NoAdsOfferData::CanShow() const {
    const auto* mode = GameMode();
    return mode != nullptr && !mode->HasAdsFreeOffer();
}

bool MegaBundleOfferData::CanShow() const {
    const auto* mode = GameMode();
    return mode != nullptr && mode->ShopSubsystem() != nullptr && !mode->ShopSubsystem()->BoughtMegaBundle();
}

bool SeasonPassOfferData::CanShow() const {
    const auto* mode = GameMode();
    if (mode == nullptr || mode->SeasonPass() == nullptr) {
        return false;
    }
    const auto& season = *mode->SeasonPass();
    // Both parts matter: a season without a gold pass has nothing to sell, and a player holding
    // one has nothing to buy.
    return season.SeasonHasGoldPass() && !season.HasGoldPass();
}

void AircraftOfferData::Read(const Engine::JsonReader& fields) {
    OfferData::Read(fields);
    fields.ReadAssets("aircraftOffers", aircraftOffers);
}

std::shared_ptr<VornProduct> AircraftOfferData::Product() const {
    std::vector<std::shared_ptr<VornProduct>> locked;
    for (const auto& offer : aircraftOffers) {
        // Empty entries and products whose reward is not a single aircraft are passed over, so
        // they never enter the draw.
        const auto* reward =
            offer != nullptr ? dynamic_cast<const SingleAircraftReward*>(offer->Reward().get()) : nullptr;
        if (reward != nullptr && reward->AircraftData() != nullptr && !reward->AircraftData()->UnlockedAircraft()) {
            locked.push_back(offer);
        }
    }
    // Must come before the draw, which needs at least one entry; the null result is also what
    // makes CanShow false.
    if (locked.empty()) {
        return nullptr;
    }
    // Every locked product is one entry, and `weight` plays no part here. The upper bound has to
    // be exclusive: with three locked, the index is 0, 1 or 2.
    return locked[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(locked.size())))];
}

} // namespace Source::Purchasing::Offers
