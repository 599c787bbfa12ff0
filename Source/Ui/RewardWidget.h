#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"

namespace Source::Purchasing {
class IReward;
}

namespace Source::Ui {

/// One row of a rewarding panel: the reward's picture and amount.
class RewardWidget : public Engine::Component {
public:
    Engine::Ref<Engine::Image> rewardIcon;
    Engine::Ref<Engine::Label> amountText;

    /// A reward naming no sprite the game has keeps the row's own picture.
    void SetRewardDisplay(const Purchasing::IReward& reward);
};

} // namespace Source::Ui
