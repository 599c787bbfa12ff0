/*
 * Runs one showing of the gift popup, from the check that it may appear to the hand-over of the
 * payment. ShowPopup resets the visuals and starts the tick, RewardGift claims, pays and saves,
 * the tick waits for the text to become opaque, and Close reports the result. The stages share two
 * members: openedThisShowing, which blocks a second payment until the next reset, and
 * rewardAmount, which carries the paid sum from RewardGift to Close.
 */
#include "Source/DailyReward/Gift_Handler.h"

#include "Engine/Core/Random.h"
#include "Engine/Ui/RectTransform.h"
#include "Ovreline/Core/World.h"
#include "Source/DailyReward/DailyRewardSubSystem.h"
#include "Source/Purchasing/CraftedReward.h"
#include "Source/System/IAudioManager.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"

#include <string>

namespace {

constexpr float GiftBoxSize = 106.7873f;

} // namespace

void Gift_Handler::BeginPlay() {
    ComponentTick().SetStartWithTickEnabled(true);
    ActorComponent::BeginPlay();
    const auto world = GetWorld();
    gameMode = world ? world->GetGameMode<Source::System::MainMenuGameMode>()
                     : Engine::Ref<Source::System::MainMenuGameMode>();
    dailyRewardSubSystem = world ? world->GetSubsystem<Source::DailyReward::DailyRewardSubSystem>()
                                 : Engine::Ref<Source::DailyReward::DailyRewardSubSystem>();
    if (!gameMode) {
        GetSceneObject().SetActive(false);
    }
}

void Gift_Handler::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    // ResetGiftBox sets this alpha to 0, so the button stays hidden until the text has faded in
    // fully. The tick then switches itself off, and the next reset turns it on again.
    if (rewardText && rewardText->GetColor().a >= 1) {
        if (closeButton) {
            closeButton->SetActive(true);
        }
        SetEnableTick(false);
    }
}

bool Gift_Handler::CanShow() {
    if (!gameMode || !dailyRewardSubSystem || dailyRewardSubSystem->Claimed()) {
        return false;
    }
    // The cities are compared by object identity. The test for an empty city comes first because
    // two empty references would otherwise compare equal and let the popup show with no gift
    // drawn.
    const auto city = dailyRewardSubSystem->RewardingCity();
    const auto* maps = gameMode->MapManager().get();
    return city && maps != nullptr && maps->ActiveCity().TryGet() == city.TryGet();
}

void Gift_Handler::ShowPopup() {
    ResetGiftBox();
    GetSceneObject().SetActive(true);
}

void Gift_Handler::RewardGift() {
    if (!gameMode || openedThisShowing) {
        return;
    }
    // Set before the claim and the payment, so a repeated call during either one returns at the
    // check above.
    openedThisShowing = true;
    if (dailyRewardSubSystem) {
        dailyRewardSubSystem->ClaimDailyReward();
    }
    // The upper bound of the range is exclusive, hence the + 1: with 100 and 300 the call is
    // Range(100, 301), and 300 can still be drawn.
    const std::int32_t amount = Engine::Random::Range(minReward, maxReward + 1);
    // The returned value is kept rather than the drawn one, so the label and the event in Close
    // both report what AddResource gave back.
    rewardAmount = gameMode->GetEconomyHandler().AddResource(amount, currency, true, false);
    // The claim and the pay reach the file together, before the next frame.
    gameMode->SaveAfterGrant();
    if (rewardText) {
        rewardText->SetText("+ " + std::to_string(rewardAmount));
    }
    if (auto audio = Source::Tools::ServiceInstance<Source::System::IAudioManager>::Get()) {
        audio->PlayReceiveGift();
    }
}

void Gift_Handler::ResetGiftBox() {
    if (giftBox) {
        giftBox->SetColor(Engine::Color::White());
        giftBox->GetSceneObject().SetLocalPosition({0, 0});
        if (auto rect = Engine::RectTransform::Of(giftBox->GetSceneObject())) {
            rect->SetSizeDelta({GiftBoxSize, GiftBoxSize});
        }
    }
    if (rewardText) {
        rewardText->SetColor(Engine::Color(1, 1, 1, 0));
    }
    if (closeButton) {
        closeButton->SetActive(false);
    }
    openedThisShowing = false;
    // A gift shown again in the same scene has its close button revealed again.
    SetEnableTick(true);
}

void Gift_Handler::Close() {
    // Subscribers run first, while the popup is still active and before the reward event is
    // raised.
    closed.Invoke("Gift_Handler::Closed");
    GetSceneObject().SetActive(false);
    const auto type = currency == Source::Tools::CurrencyType::Cash ? Source::Tools::RewardType::Cash
                                                                    : Source::Tools::RewardType::Tokens;
    Source::Ui::MainMenu::RewardingCompletedEvent(
        {std::make_shared<Source::Purchasing::CraftedReward>(type, "", rewardAmount, "", "", nullptr)})
        .Call();
}
