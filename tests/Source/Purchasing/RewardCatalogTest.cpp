/*
 * Checks the token bonus for landings, which is paid within a time window up to a cap. The test
 * sets the clock by hand, lands until the cap stops the payment, then moves time on until a new
 * window opens. Payments are read both from the economy and from the stored count of the window.
 */
#include "Source/Purchasing/RewardCatalog.h"

#include "Engine/Device/Clock.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/System/EconomyHandler.h"
#include "Source/Tools/SettingsStore.h"

#include <chrono>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Source::Tools::CurrencyType;
using Source::Tools::SettingsStore;

class NoBonus : public Source::System::IDoubleCashBonus {
public:
    bool HasDoubleCash() const override { return false; }
};

TEST(RewardCatalog, ALandingWindowPaysUntilItsCapAndANewWindowOpensAfterItsHours) {
    Source::Saves::Data::SaveDataV4 view;
    SettingsStore::PrepareSettings(view);
    Engine::Clock::SetNowForTests(std::chrono::system_clock::now());
    NoBonus bonus;
    Source::System::EconomyHandler economy(bonus);
    const auto catalog = Engine::Object::Create<Source::Purchasing::RewardCatalog>();
    // A starting amount is kept so that the check counts what was earned, whatever a new save
    // holds.
    const std::int32_t tokens = economy.GetAmount(CurrencyType::Tokens);

    // The first landing ever opens a window; eight bonuses of 2 (the one crossing 15 in full), then nothing.
    std::vector<bool> paid;
    for (int landing = 0; landing < 9; ++landing) {
        paid.push_back(catalog->TryRewardLandingBonus(economy));
    }
    EXPECT_EQ(paid, (std::vector<bool>{true, true, true, true, true, true, true, true, false}));
    EXPECT_EQ(economy.GetAmount(CurrencyType::Tokens), tokens + 16);
    EXPECT_EQ(SettingsStore::RewardedLandingTokens(), 16);

    // At 23 hours the window is still the old, used-up one; the next hour completes 24 and opens
    // another.
    Engine::Clock::AdvanceForTests(std::chrono::hours(23));
    EXPECT_FALSE(catalog->TryRewardLandingBonus(economy));
    Engine::Clock::AdvanceForTests(std::chrono::hours(1));
    EXPECT_TRUE(catalog->TryRewardLandingBonus(economy));
    // The count starts again with the new window: 2, not 18.
    EXPECT_EQ(SettingsStore::RewardedLandingTokens(), 2);
    Engine::Clock::ResetForTests();
}

} // namespace
