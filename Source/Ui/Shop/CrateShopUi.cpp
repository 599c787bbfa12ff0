/*
 * Sells one crate by two paths that meet in ShowCrateAnimationModal: a purchase that takes the
 * price at once, and a count of watched ads that schedules RewardCrate when full. The ad path
 * starts in OnCrateForAdClick, which sets adAsked; the reward event clears it, counts one ad and,
 * at the required number, starts the delay. rewardPending is true from that moment until
 * RewardCrate runs, which keeps Show from scheduling the same crate again. Both paths ask
 * CanOpenCrate before the price or the ads are given up.
 */
#include "Source/Ui/Shop/CrateShopUi.h"

#include "Engine/Core/Log.h"
#include "Engine/Localisation/TranslationService.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/IAdsManager.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/Crates/CrateDrawManager.h"
#include "Source/Ui/DelayedCall.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/ModalWindowManager.h"

#include <string>

namespace Source::Ui::Shop {

using Ovreline::Tools::RoutineJobs;

void CrateShopUi::BeginPlay() {
    ModalWindow::BeginPlay();
    AddListeners();
    ResetSeenAdsProgress();
}

void CrateShopUi::OnDestroyed() {
    ModalWindow::OnDestroyed();
    RemoveListeners();
    RoutineJobs::StopJob(hideMessageCall);
}

void CrateShopUi::AddListeners() {
    // The flag keeps a repeated call from registering the handler twice, and lets RemoveListeners
    // unregister only what was registered.
    if (!subscribed) {
        RewardCrateForAdEvent::Register(*this, &CrateShopUi::OnCrateForAdsRewardGranted);
        subscribed = true;
    }
    const Engine::Ref<CrateShopUi> self(*this);
    // Turns a member function into a click callback that tests the reference first, so the three
    // buttons share one guard against a modal that is gone.
    const auto call = [self](void (CrateShopUi::*method)()) {
        return [self, method] {
            if (self) {
                ((*self).*method)();
            }
        };
    };
    buyListener = ListenToClicks(buyCrateButton, call(&CrateShopUi::OnBuyCrateClick));
    adListener = ListenToClicks(crateForAdButton, call(&CrateShopUi::OnCrateForAdClick));
    closeListener = ListenToClicks(closeButton, call(&CrateShopUi::OnCloseButtonClick));
}

void CrateShopUi::RemoveListeners() {
    if (subscribed) {
        RewardCrateForAdEvent::Unregister(*this, &CrateShopUi::OnCrateForAdsRewardGranted);
        subscribed = false;
    }
    UnlistenClicks(buyCrateButton, buyListener);
    UnlistenClicks(crateForAdButton, adListener);
    UnlistenClicks(closeButton, closeListener);
}

void CrateShopUi::Setup() {
    ModalWindow::Setup();
    if (const auto world = GetWorld()) {
        game = System::UiGameRef(world->GetGameMode());
    }
}

void CrateShopUi::Show() {
    ModalWindow::Show();
    if (currencyButton && crateConfig) {
        currencyButton->SetCurrency(crateConfig->PriceCurrencyType(), crateConfig->BuyingPrice());
    }
    HideInsufficientCashMessage();
    // Picks up a crate that RewardCrate could not open: with 3 ads required the count is still 3
    // and rewardPending is false, so the delay starts anew. While a call still waits,
    // rewardPending is true and that call is left to finish on its own time.
    if (numberOfAdsSeen >= static_cast<float>(adsRequiredToGetCrate) && !rewardPending) {
        ScheduleRewardCrate();
    }
}

void CrateShopUi::Hide() {
    RoutineJobs::StopJob(hideMessageCall);
    hideMessageCall = {};
    // An ad still playing for this modal no longer counts once it is closed.
    adAsked = false;
    ModalWindow::Hide();
}

void CrateShopUi::Open() {
    if (modalWindowManager) {
        modalWindowManager->ShowModal(Engine::Ref<ModalWindow>(*this), {});
    }
}

// Empty when there is no manager, no owner, or an owner other than the main menu; callers need
// only the one test.
Engine::Ref<MainMenu::MainMenuManager> CrateShopUi::MenuRoot() const {
    const auto owner = modalWindowManager ? modalWindowManager->Owner() : Engine::Ref<Ovreline::Core::Actor>();
    return owner ? owner.Cast<MainMenu::MainMenuManager>() : Engine::Ref<MainMenu::MainMenuManager>();
}

bool CrateShopUi::CanOpenCrate() const {
    if (!crateConfig || !crateConfig->CanDraw()) {
        Engine::Log::Warning("The crate shop's crate has nothing left to draw");
        return false;
    }
    const auto root = MenuRoot();
    // Asked for the state the menu is in now, since the modal can lie over different screens, and
    // ShowCrateAnimationModal opens the crate for that same state.
    if (!root || !Crates::CrateDrawManager::ForState(*root, root->CurrentState())) {
        Engine::Log::Warning("This screen has no crate modal to open the crate shop's crate in");
        return false;
    }
    return true;
}

void CrateShopUi::OnBuyCrateClick() {
    PlayClickSound();
    // CanOpenCrate has to come before TryRemoveResource: once the price is taken, nothing here
    // gives it back.
    if (!game || !crateConfig || !CanOpenCrate()) {
        return;
    }
    if (game->GetEconomyHandler().TryRemoveResource(crateConfig->BuyingPrice(), crateConfig->PriceCurrencyType())) {
        ShowCrateAnimationModal();
        return;
    }
    ShowInsufficientCashMessage();
    // Repeated failed purchases share one handle, so the 1.5 seconds run from the latest of them
    // and an earlier call does not hide the message too soon.
    RoutineJobs::RestartJob(CallAfterScaledSeconds(Engine::Ref<CrateShopUi>(*this), InsufficientCashSeconds,
                                                   &CrateShopUi::HideInsufficientCashMessage),
                            hideMessageCall);
}

void CrateShopUi::OnCrateForAdClick() {
    // Set before the ad is requested, so that a reward granted during the request itself is still
    // counted.
    adAsked = true;
    if (auto ads = Tools::ServiceInstance<IAdsManager>::Get()) {
        ads->ShowAdForCrate();
    }
}

void CrateShopUi::OnCrateForAdsRewardGranted(const RewardCrateForAdEvent& hook) {
    (void)hook;
    // Crate ads asked for by others (the shop's free crate) are theirs.
    if (!adAsked || !IsOpen()) {
        return;
    }
    // One click pays for one reward: a further event without a new click stops at the test above.
    adAsked = false;
    UpdateSeenAdsProgress();
    // With the default of 3, the first two ads only move the bar; the third makes 3 >= 3, locks
    // the button and starts the delay. ResetSeenAdsProgress unlocks the button once the crate can
    // be opened.
    if (numberOfAdsSeen >= static_cast<float>(adsRequiredToGetCrate)) {
        if (crateForAdButton) {
            crateForAdButton->SetInteractable(false);
        }
        ScheduleRewardCrate();
    }
}

void CrateShopUi::ScheduleRewardCrate() {
    rewardPending = true;
    // On the scene's host, not the modal's own routines: closing the modal must not hold the crate back.
    RoutineJobs::RestartJob(
        CallAfterScaledSeconds(Engine::Ref<CrateShopUi>(*this), RewardCrateDelaySeconds, &CrateShopUi::RewardCrate),
        rewardCrateCall);
}

void CrateShopUi::RewardCrate() {
    // Cleared ahead of the check, because Show schedules a new attempt only while this is false.
    rewardPending = false;
    if (!CanOpenCrate()) {
        // The ads stay earned: the crate opens when the modal shows again.
        return;
    }
    ResetSeenAdsProgress();
    ShowCrateAnimationModal();
}

void CrateShopUi::ShowCrateAnimationModal() {
    if (const auto root = MenuRoot()) {
        Crates::CrateDrawManager::OpenCrate(*root, root->CurrentState(), crateConfig);
    }
}

void CrateShopUi::ShowInsufficientCashMessage() {
    if (inSufficientCashText) {
        inSufficientCashText->GetSceneObject().SetActive(true);
        inSufficientCashText->SetText(Engine::TranslationService::Instance().GetTranslation("NOT ENOUGH CASH"));
    }
}

void CrateShopUi::HideInsufficientCashMessage() {
    if (inSufficientCashText) {
        inSufficientCashText->GetSceneObject().SetActive(false);
    }
}

void CrateShopUi::ResetSeenAdsProgress() {
    numberOfAdsSeen = 0;
    if (adsProgressFillerImage) {
        adsProgressFillerImage->SetFillAmount(0);
    }
    SetCrateForAdsSlider(false);
    if (crateForAdButton) {
        crateForAdButton->SetInteractable(true);
    }
}

void CrateShopUi::UpdateSeenAdsProgress() {
    numberOfAdsSeen += 1;
    SetCrateForAdsSlider(true);
    if (adsProgressFillerImage) {
        // With 3 ads required the bar goes to about 0.33, then 0.67, then 1. The required number
        // must be at least 1, as it is the divisor.
        adsProgressFillerImage->SetFillAmount(numberOfAdsSeen / static_cast<float>(adsRequiredToGetCrate));
    }
}

void CrateShopUi::SetCrateForAdsSlider(bool isActive) {
    if (adsProgressFillerImage) {
        // Switching the parent takes the fill image along with its frame, so an empty bar leaves
        // nothing on screen.
        if (auto frame = adsProgressFillerImage->GetSceneObject().GetParent()) {
            frame->SetActive(isActive);
        }
    }
}

void CrateShopUi::OnCloseButtonClick() {
    PlayClickSound();
    if (modalWindowManager) {
        modalWindowManager->CloseModal();
    }
}

} // namespace Source::Ui::Shop
