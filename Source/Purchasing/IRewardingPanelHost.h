#pragma once

#include "Source/Ui/MainMenu/MainMenuState.h"

#include <memory>
#include <vector>

namespace Source::Purchasing {

class IReward;

/// The main menu's screens as a granted reward shows itself: the rewarding panel of the hosting screen state.
class IRewardingPanelHost {
public:
    virtual ~IRewardingPanelHost() = default;
    /// Opens the panel of `hostState` listing `rewards`; false when that state has none.
    virtual bool ShowRewardingPanel(Ui::MainMenu::MainMenuState hostState,
                                    const std::vector<std::shared_ptr<IReward>>& rewards) = 0;
};

} // namespace Source::Purchasing
