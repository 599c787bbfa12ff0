#pragma once

#include "Source/Purchasing/NamedReward.h"

namespace Source::Purchasing {

/// The season's gold pass, in any game mode that has a season pass; it shows no panel of its own.
class GoldPassReward : public NamedReward {
public:
    bool CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                  bool show) const override;
    bool GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) override;
};

} // namespace Source::Purchasing
