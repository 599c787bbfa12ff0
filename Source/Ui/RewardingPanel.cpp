/*
 * Builds the list of received rewards and announces them when the popup closes. ShowRewards stores
 * the list and makes a row for each usable entry; Close hands the stored list to
 * RewardingCompletedEvent.
 */
#include "Source/Ui/RewardingPanel.h"

#include "Engine/Core/EnumNames.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Scene/Template.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Purchasing/IReward.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "Source/Ui/RewardWidget.h"

namespace Source::Ui {

void RewardingPanel::ShowRewards(const std::vector<std::shared_ptr<Purchasing::IReward>>& rewards) {
    // Stored before the layout check, so Close can publish the rewards even when no rows can be
    // built.
    shownRewards = rewards;
    if (!rewardsLayoutGroup) {
        return;
    }
    // The loop ends when the child count reaches 0, so the removal has to be immediate; a deferred
    // one would leave the count unchanged.
    while (rewardsLayoutGroup->GetChildCount() > 0) {
        Engine::DestroyImmediate(*rewardsLayoutGroup->GetChild(rewardsLayoutGroup->GetChildCount() - 1));
    }
    for (const auto& reward : shownRewards) {
        if (!reward) {
            continue;
        }
        const std::string name = rewardTypeMapping ? rewardTypeMapping->GetTemplate(reward->RewardType()) : "";
        const Engine::Template* row = name.empty() ? nullptr : Engine::TemplateLibrary::Find(name);
        if (row == nullptr) {
            Engine::Log::Warning("No reward row template for reward type " +
                                 Engine::EnumToString(reward->RewardType()));
            continue;
        }
        auto copy = Engine::Instantiate(*row, rewardsLayoutGroup);
        if (auto widget = copy->GetComponent<RewardWidget>()) {
            widget->SetRewardDisplay(*reward);
        }
    }
}

void RewardingPanel::Close() {
    bool closedNow = false;
    // The base Close may decline to close. This temporary listener records whether it really did,
    // and is removed before its local flag goes out of scope.
    const auto listener = SubscribeClosed([&closedNow] { closedNow = true; });
    EncouragingPanel::Close();
    UnsubscribeClosed(listener);
    if (closedNow) {
        MainMenu::RewardingCompletedEvent(shownRewards).Call();
    }
}

} // namespace Source::Ui
