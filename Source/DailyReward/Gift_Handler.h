#pragma once

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Ui/IPopup.h"

#include <cstdint>

namespace Source::System {
class MainMenuGameMode;
}
namespace Source::DailyReward {
class DailyRewardSubSystem;
}

/// The daily gift's popup: the box pays a random amount once per showing, the reward text fades in and the close
/// button follows it; closing hands the payment to the reward flyers. Played by the map queue, which asks CanShow.
class Gift_Handler : public Ovreline::Core::Components::ActorComponent, public Source::Ui::IPopup {
public:
    Engine::Ref<Engine::Label> rewardText;
    Engine::Ref<Engine::SceneObject> closeButton;
    Engine::Ref<Engine::Image> giftBox;
    /// Both inclusive.
    std::int32_t minReward = 100;
    std::int32_t maxReward = 300;
    Source::Tools::CurrencyType currency = Source::Tools::CurrencyType::Cash;

    /// Without a main-menu game mode the popup hides and stays inert.
    void BeginPlay() override;
    /// Reveals the close button once the reward text is opaque.
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    std::uint64_t SubscribeClosed(std::function<void()> callback) override { return closed.Add(std::move(callback)); }
    void UnsubscribeClosed(std::uint64_t id) override { closed.Remove(id); }
    /// Not claimed, and the player stands in the gift city.
    bool CanShow() override;
    /// Shows the popup with its box closed.
    void ShowPopup() override;

    /// The box: claims the gift, then pays and shows the amount; a second tap in one showing pays nothing.
    void RewardGift();
    /// The box closed again, the text clear and the close button hidden; the reveal is watched again.
    void ResetGiftBox();
    /// Raises Closed, hides the popup and hands the payment on to the flyers.
    void Close();

    std::int32_t RewardAmount() const { return rewardAmount; }

private:
    Engine::CallbackList<> closed;
    Engine::Ref<Source::System::MainMenuGameMode> gameMode;
    Engine::Ref<Source::DailyReward::DailyRewardSubSystem> dailyRewardSubSystem;
    std::int32_t rewardAmount = 0;
    bool openedThisShowing = false;
};
