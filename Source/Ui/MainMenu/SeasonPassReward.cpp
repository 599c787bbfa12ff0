/*
 * Draws one season pass reward and answers taps on it. SetupReward stores the reward and draws its
 * amount and picture, while UpdateDisplay is called with a status and switches the lock, the claim
 * button and the check mark. A tap on the reward opens a detail or a description. A claim is only
 * passed on through rewardClaim, and nothing is granted here.
 */
#include "Source/Ui/MainMenu/SeasonPassReward.h"

#include "Engine/Render/VectorSpriteRegistry.h"
#include "Source/Purchasing/CrateReward.h"
#include "Source/Purchasing/IReward.h"
#include "Source/Purchasing/SingleAircraftReward.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/MainMenu/LockedAircraftDetailPanel.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

namespace Source::Ui::MainMenu {

namespace {

void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

} // namespace

void SeasonPassReward::SetupReward(System::UiGameRef mode, Season::SeasonRewardInfo info) {
    gameMode = std::move(mode);
    rewardInfo = std::move(info);
    // Read from the member because info has just been moved from. The pointer is borrowed, and
    // rewardInfo keeps the reward alive.
    const Purchasing::IReward* reward = rewardInfo.reward.get();
    if (amountText) {
        // An amount of 3 reads as x3. Without a reward the text is cleared, but the image below
        // keeps its former sprite.
        amountText->SetText(reward ? "x" + *Tools::NumberToStringCache::GetFor(reward->RewardedAmount()) : "");
    }
    if (rewardImage && reward) {
        rewardImage->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(reward->DisplaySprite()));
    }
}

// The tests exclude one another, so at most one of the lock, the claim button and the check mark
// is on. Unclaimed, for example, hides the lock, disables the reward button and shows the claim
// button.
void SeasonPassReward::UpdateDisplay(Season::RewardStatus rewardStatus) {
    shown = rewardStatus;
    SetActive(lockObject, rewardStatus == Season::RewardStatus::Locked);
    if (rewardButton) {
        rewardButton->SetInteractable(rewardStatus == Season::RewardStatus::Locked);
    }
    if (claimButton) {
        claimButton->GetSceneObject().SetActive(rewardStatus == Season::RewardStatus::Unclaimed);
    }
    SetActive(checkMark, rewardStatus == Season::RewardStatus::Claimed);
}

void SeasonPassReward::OnRewardClicked() {
    const Purchasing::IReward* reward = rewardInfo.reward.get();
    if (reward == nullptr) {
        return;
    }
    if (reward->RewardType() == Tools::RewardType::Aircraft) {
        // The cast gives null when the object is not of this class, and the window is then handed
        // an empty Ref.
        const auto* single = dynamic_cast<const Purchasing::SingleAircraftReward*>(reward);
        const Engine::Ref<Data::AircraftData> aircraft = single && single->AircraftData()
                                                             ? Engine::Ref<Data::AircraftData>(*single->AircraftData())
                                                             : Engine::Ref<Data::AircraftData>();
        // Only the main menu's root holds the detail; elsewhere the tap does nothing.
        if (const auto root = GetSceneObject().GetComponentInParent<MainMenuManager>(true)) {
            // The aircraft is captured by value, so the callback does not depend on this
            // function's locals. The static_cast relies on ShowModal passing in the window type
            // named in the call.
            root->ShowModal<LockedAircraftDetailPanel>([aircraft](ModalWindow& modal) {
                static_cast<LockedAircraftDetailPanel&>(modal).SetupPanelDisplay(aircraft);
            });
        }
        return;
    }
    if (reward->RewardType() == Tools::RewardType::Crate) {
        const auto* crate = dynamic_cast<const Purchasing::CrateReward*>(reward);
        // The crate, its type and the description must all be present, or the tap does nothing.
        // The text is set before the animation starts, so it appears with the right name.
        if (crate && crate->CrateType() && rewardDescription) {
            rewardDescription->SetDescriptionText(crate->CrateType()->CrateName());
            rewardDescription->ShowAnimation();
        }
    }
}

void SeasonPassReward::OnRewardClaimClicked() {
    PlayClickSound();
    // Listeners receive the whole reward info, so they can tell which reward was claimed.
    rewardClaim.Invoke("SeasonPassReward::RewardClaim", rewardInfo);
}

} // namespace Source::Ui::MainMenu
