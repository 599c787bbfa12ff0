#pragma once

#include "Engine/Data/DataAsset.h"

#include <cstdint>

namespace Source::System {
class EconomyHandler;
}

namespace Source::Purchasing {

/// The token bonus for a landing flown by hand. The bonuses paid are counted in a window of
/// `manualLandingCapTimeLimit` hours kept in the settings store; once the count reaches the cap, landings in the
/// same window pay nothing.
class RewardCatalog : public Engine::DataAsset {
public:
    // Read from its data file in Content/Data.
    std::int32_t manualLandingReward = 2;        ///< tokens per rewarded landing
    std::int32_t manualLandingRewardCap = 15;    ///< the count at which a window pays no more
    std::int32_t manualLandingCapTimeLimit = 24; ///< hours

    void Read(const Engine::JsonReader& fields) override;

    std::int32_t ManualLandingReward() const { return manualLandingReward; }

    /// Pays the bonus in tokens (the double-cash bonus considered) when the window allows it; true when paid.
    /// A window older than the time limit (the first landing ever too) starts again at now.
    bool TryRewardLandingBonus(System::EconomyHandler& handler) const;
};

} // namespace Source::Purchasing
