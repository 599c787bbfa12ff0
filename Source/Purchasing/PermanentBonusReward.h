#pragma once

#include "Source/Purchasing/NamedReward.h"

namespace Source::Purchasing {

/// Permanent shop bonuses, switched on in any game mode that has a shop (never off); they reach the save with
/// the next store of the game. No panel of its own.
class PermanentBonusReward : public NamedReward {
public:
    bool instantRepair = false;
    bool doubleCash = false;
    bool isNoAdsBought = false;

    /// The named fields and "instantRepair", "doubleCash", "isNoAdsBought".
    void Read(const Engine::JsonReader& fields) override;

    /// A reward with no bonus needs no shop.
    bool CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                  bool show) const override;
    bool GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) override;
};

} // namespace Source::Purchasing
