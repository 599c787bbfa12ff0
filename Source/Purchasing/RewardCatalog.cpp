/*
 * Pays a token bonus for landings, limited by a window start and a token count that are kept in
 * the settings store.
 */
#include "Source/Purchasing/RewardCatalog.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Data/JsonReader.h"
#include "Source/System/EconomyHandler.h"
#include "Source/Tools/SettingsStore.h"

namespace Source::Purchasing {

void RewardCatalog::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.Read("manualLandingReward", manualLandingReward);
    fields.Read("manualLandingRewardCap", manualLandingRewardCap);
    fields.Read("manualLandingCapTimeLimit", manualLandingCapTimeLimit);
    if (manualLandingReward < 0 || manualLandingRewardCap < 0 || manualLandingCapTimeLimit < 0) {
        fields.Fail("manualLandingReward", "the reward, its cap and its time limit are 0 or more");
    }
}

bool RewardCatalog::TryRewardLandingBonus(System::EconomyHandler& handler) const {
    using Tools::SettingsStore;
    const Engine::DateTime now = Engine::DateTime::Now();
    const double hours = (now - SettingsStore::LastLandingRewardDate()).TotalHours();
    std::int32_t counter = SettingsStore::RewardedLandingTokens();
    // The window is fixed: its date moves only here, not with each landing. The landing that opens
    // a window is paid without looking at the cap.
    if (hours >= manualLandingCapTimeLimit) {
        SettingsStore::SetLastLandingRewardDate(now);
        counter = manualLandingReward;
    } else if (counter >= manualLandingRewardCap) {
        // The cap is tested before adding, so the count can pass it: with 2 and 15 it runs 2, 4
        // and so on to 14 and 16, which makes eight paid landings, and the ninth is refused.
        return false;
    } else {
        counter += manualLandingReward;
    }
    // Counts the authored reward, even where the double-cash bonus raises what is paid.
    SettingsStore::SetRewardedLandingTokens(counter);
    handler.AddResource(manualLandingReward, Tools::CurrencyType::Tokens, true, false);
    return true;
}

} // namespace Source::Purchasing
