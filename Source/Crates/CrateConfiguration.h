#pragma once

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"
#include "Source/Crates/CrateRewardOverride.h"
#include "Source/Crates/DrawDetails.h"
#include "Source/Crates/RarityConfig.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Tools/CurrencyType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Source::Crates {

/// One kind of crate: its price and shop data and the rules of its draws. Each draw picks a rarity by weight, then
/// an aircraft of that rarity that still needs parts (one not drawn yet in this opening while there is one), then
/// a number of parts. The asset is shared and never changes after load: an opening keeps its working state in
/// locals, so openings cannot disturb each other.
class CrateConfiguration : public Engine::DataAsset {
public:
    // Read from Content/Data/Crates/<Crate>.json (Fields() lists the keys).
    std::shared_ptr<Data::AircraftLibrary> aircraftLibrary;
    std::int32_t id = 0;
    std::string crateName; ///< a translation term
    std::int32_t buyingPrice = 0;
    std::int32_t minimumDraws = 0; ///< draws lie in [minimumDraws, maximumDraws); equal bounds give minimumDraws
    std::int32_t maximumDraws = 0;
    std::int32_t minimumPartsRewarded = 0; ///< parts per draw, the same way
    std::int32_t maximumPartsRewarded = 0;
    std::string crateSprite;
    Tools::CurrencyType priceCurrencyType = Tools::CurrencyType::Cash;
    bool isFreeWithAd = false;
    std::vector<RarityConfig> dropChances;

    /// Every authored key, unit and bound of the type; Read goes through it and then checks the bounds against
    /// each other and the weights, naming the file and the field.
    static const Engine::AuthoredFields<CrateConfiguration>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    std::int32_t Id() const { return id; }
    /// The name in the current language.
    std::string CrateName() const;
    std::int32_t BuyingPrice() const { return buyingPrice; }
    const std::string& CrateSprite() const { return crateSprite; }
    Tools::CurrencyType PriceCurrencyType() const { return priceCurrencyType; }
    bool IsFreeWithAd() const { return isFreeWithAd; }

    /// Whether an opening yields parts: always with fixed content, else while some aircraft of the library that is
    /// levelled with parts is not fully levelled. The shop asks before it takes the price.
    bool CanDraw(const CrateRewardOverride& crateRewardOverride = {}) const;

    /// The draws of one opening, in the order they were made: the fixed content when it has entries (no random
    /// number drawn, the crate's rules unused), else random draws. A rarity with no aircraft left to draw falls
    /// back to any aircraft of the library still taking parts; when none takes parts the opening is empty.
    std::vector<DrawDetails> GetDrawDetails(const CrateRewardOverride& crateRewardOverride = {}) const;

    /// A whole number in [0, total), which the rarity pick turns into a rarity.
    using RarityDraw = std::function<int(int total)>;
    /// The same with the crate's own generator started from `seed` (the number of draws, each aircraft's index and
    /// each draw's parts, in that order) and the rarities picked with `rarityDraw`.
    std::vector<DrawDetails> GetDrawDetails(const CrateRewardOverride& crateRewardOverride, std::uint32_t seed,
                                            const RarityDraw& rarityDraw) const;

private:
    /// The aircraft of the library that are levelled with parts, in library order.
    std::vector<std::shared_ptr<Data::AircraftData>> RewardableAircraft() const;
};

} // namespace Source::Crates
