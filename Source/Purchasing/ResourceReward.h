#pragma once

#include "Source/Purchasing/IReward.h"
#include "Source/Tools/CurrencyType.h"

#include <cstdint>

namespace Engine {
class JsonReader;
}

namespace Source::Purchasing {

/// An amount of one currency, granted only in the main menu (never doubled by the double-cash bonus).
class ResourceReward : public IReward {
public:
    Tools::CurrencyType currencyType = Tools::CurrencyType::Cash;
    std::int32_t rewardedAmount = 1;

    /// "currencyType" and "rewardedAmount" (0 or more).
    void Read(const Engine::JsonReader& fields);

    /// Cash and Tokens as themselves; the other currencies have no reward type of their own.
    Tools::RewardType RewardType() const override;
    /// The rewarding panel of `hostState` opens when the screens have one.
    bool GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) override;
};

} // namespace Source::Purchasing
