/*
 * Copies a reward's sprite and amount into one row, skipping a part whose reference is unset.
 */
#include "Source/Ui/RewardWidget.h"

#include "Engine/Render/VectorSpriteRegistry.h"
#include "Source/Purchasing/IReward.h"
#include "Source/Tools/NumberToStringCache.h"

namespace Source::Ui {

void RewardWidget::SetRewardDisplay(const Purchasing::IReward& reward) {
    if (rewardIcon) {
        // An empty result must not reach SetSprite, or the row would lose its picture.
        if (auto sprite = Engine::VectorSpriteRegistry::Shared().Find(reward.DisplaySprite())) {
            rewardIcon->SetSprite(std::move(sprite));
        }
    }
    if (amountText) {
        amountText->SetText(*Tools::NumberToStringCache::GetFor(static_cast<int>(reward.RewardedAmount())));
    }
}

} // namespace Source::Ui
