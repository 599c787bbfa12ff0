#pragma once

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Source/Season/Level.h"
#include "Source/Season/SeasonRewardInfo.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/RewardDescription.h"

namespace Source::Ui::MainMenu {

/// One reward slot of a season row: a lock while locked (when its picture answers taps), a claim button once it
/// can be claimed, a check mark once claimed.
class SeasonPassReward : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> lockObject, checkMark;
    Engine::Ref<RewardDescription> rewardDescription;
    Engine::Ref<Engine::Image> rewardImage;
    Engine::Ref<Engine::Label> amountText;
    Engine::Ref<Engine::Button> claimButton, rewardButton;

    void SetupReward(System::UiGameRef gameMode, Season::SeasonRewardInfo rewardInfo);
    void UpdateDisplay(Season::RewardStatus rewardStatus);
    /// The picture, while locked: an aircraft's locked detail, or a crate's name in the bubble.
    void OnRewardClicked();
    /// The click, then RewardClaim.
    void OnRewardClaimClicked();

    Engine::CallbackList<const Season::SeasonRewardInfo&>& RewardClaim() { return rewardClaim; }
    const Season::SeasonRewardInfo& RewardInfo() const { return rewardInfo; }
    Season::RewardStatus Shown() const { return shown; }

private:
    Engine::CallbackList<const Season::SeasonRewardInfo&> rewardClaim;
    System::UiGameRef gameMode;
    Season::SeasonRewardInfo rewardInfo;
    Season::RewardStatus shown = Season::RewardStatus::Locked;
};

} // namespace Source::Ui::MainMenu
