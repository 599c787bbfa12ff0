#pragma once

#include "Source/Purchasing/NamedReward.h"
#include "Source/Tools/CurrencyType.h"

namespace Source::Purchasing {

/// An amount of one currency, granted only in the main menu (never doubled by the double-cash bonus).
class ResourceReward : public NamedReward {
public:
    Tools::CurrencyType currencyType = Tools::CurrencyType::Cash;

    /// The named fields and "currencyType".
    void Read(const Engine::JsonReader& fields) override;

    /// Cash and Tokens as themselves; the other currencies have no reward type of their own.
    Tools::RewardType RewardType() const override;
    bool CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                  bool show) const override;
    bool GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) override;
};

} // namespace Source::Purchasing
