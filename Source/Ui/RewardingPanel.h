#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Data/RewardTypeMapping.h"
#include "Source/Ui/EncouragingPanel.h"

#include <memory>
#include <vector>

namespace Source::Purchasing {
class IReward;
}

namespace Source::Ui {

/// The popup of what the player has just received, one row per reward; its closing publishes
/// RewardingCompletedEvent with them, for the screen's flying icons.
class RewardingPanel : public EncouragingPanel {
public:
    /// The row template of each reward type.
    std::shared_ptr<const Data::RewardTypeMapping> rewardTypeMapping;
    /// The rows' parent (a layout group's object).
    Engine::Ref<Engine::SceneObject> rewardsLayoutGroup;

    /// Rebuilds the rows in list order; a type without a row template gets none (with a warning).
    void ShowRewards(const std::vector<std::shared_ptr<Purchasing::IReward>>& rewards);
    /// Also clears the list, which the next close publishes as it is.
    std::vector<std::shared_ptr<Purchasing::IReward>>& ShownRewards() { return shownRewards; }

    /// The base close, then the event, once per closing that took the panel off the stack.
    void Close() override;

private:
    std::vector<std::shared_ptr<Purchasing::IReward>> shownRewards;
};

} // namespace Source::Ui
