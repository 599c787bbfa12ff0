#pragma once

#include "Source/Tools/RewardType.h"
#include "Source/Ui/MainMenu/MainMenuState.h"

#include <cstdint>
#include <string>

namespace Source::System {
class BaseGameMode;
}

namespace Source::Purchasing {

/// Something the player can be given. `hostState` is the main-menu screen state whose rewarding panel lists what
/// was received when `show` asks for it.
class IReward {
public:
    virtual ~IReward() = default;

    virtual Tools::RewardType RewardType() const = 0;
    /// A sprite name.
    virtual const std::string& DisplaySprite() const = 0;
    virtual std::int32_t RewardedAmount() const = 0;
    /// Translation terms.
    virtual const std::string& DisplayName() const = 0;
    virtual const std::string& Description() const = 0;
    /// Whether GrantReward with the same arguments would grant, asked before anything is paid or granted.
    virtual bool CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                          bool show) const = 0;
    /// Whether it was granted; a reward that cannot be granted here changes nothing and says false.
    virtual bool GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) = 0;
};

} // namespace Source::Purchasing
