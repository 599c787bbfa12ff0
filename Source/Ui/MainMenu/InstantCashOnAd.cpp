/*
 * Offers cash for watching an ad and decides on which days the button shows. A click only asks the
 * ads manager for the ad; the reward comes later through InstantCashRewardOnAdEvent, whose handler
 * spends the day's ad, grants the product, saves and updates the button. The state between
 * sessions is two stored settings: a flag, 1 for waiting and -1 for watched, and the day of the
 * last watched ad.
 */
#include "Source/Ui/MainMenu/InstantCashOnAd.h"

#include "Engine/Core/Log.h"
#include "Ovreline/Core/World.h"
#include "Source/Environment/Calendar.h"
#include "Source/IAdsManager.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Tools/SettingsStore.h"
#include "Source/Ui/ClickWiring.h"

namespace Source::Ui::MainMenu {

using Tools::SettingsStore;

namespace {
std::int32_t Today() {
    return Environment::Calendar::Shared().Day();
}
} // namespace

System::IUiGame* InstantCashOnAd::GameMode() const {
    // The game mode is looked up afresh while the stored one is empty, so the public methods also
    // work before BeginPlay.
    return gameMode ? gameMode.TryGet() : System::UiGameRef(GetGameMode<Ovreline::Core::Actor>()).TryGet();
}

void InstantCashOnAd::BeginPlay() {
    ActorComponent::BeginPlay();
    gameMode = System::UiGameRef(GetGameMode<Ovreline::Core::Actor>());
    UpdateAdIconStatus();
    // A second BeginPlay drops the old registration first, so one reward event does not grant
    // twice.
    if (subscribed) {
        InstantCashRewardOnAdEvent::Unregister(*this, &InstantCashOnAd::OnInstantCashOnAdEventTriggered);
    }
    InstantCashRewardOnAdEvent::Register(*this, &InstantCashOnAd::OnInstantCashOnAdEventTriggered);
    subscribed = true;
    clickListener = ListenToClicks(button, [self = Engine::Ref<InstantCashOnAd>(*this)] {
        if (self) {
            self->OnClick();
        }
    });
}

void InstantCashOnAd::OnDestroyed() {
    ActorComponent::OnDestroyed();
    if (subscribed) {
        InstantCashRewardOnAdEvent::Unregister(*this, &InstantCashOnAd::OnInstantCashOnAdEventTriggered);
        subscribed = false;
    }
    UnlistenClicks(button, clickListener);
}

void InstantCashOnAd::UpdateAdIconStatus() {
    auto* mode = GameMode();
    if (adIcon) {
        adIcon->SetActive(!(mode && mode->HasAdsFreeOffer()));
    }
}

void InstantCashOnAd::UpdateInstantAdButtonStatus() {
    GetSceneObject().SetActive(IsInstantAdButtonDisplayable());
}

bool InstantCashOnAd::IsInstantAdButtonDisplayable() const {
    const std::int32_t available = SettingsStore::IsPreviousAdAvailable();
    // Example: an ad watched on day 4 leaves -1 and 4, so day 4 answers false. Day 5 is odd and
    // answers false too. Day 6 is even, stores 1 and answers true, and from then on this test
    // answers true on any day until the next ad is watched.
    if (available == 1) {
        return true;
    }
    if (available == -1 && SettingsStore::PreviousAdWatchedDay() == Today()) {
        return false;
    }
    if (Today() % 2 != 0) {
        return false;
    }
    SettingsStore::SetIsPreviousAdAvailable(1);
    return true;
}

void InstantCashOnAd::OnClick() {
    PlayClickSound();
    if (auto ads = Tools::ServiceInstance<IAdsManager>::Get()) {
        ads->ShowInstantCashAd();
    }
}

void InstantCashOnAd::OnInstantCashOnAdEventTriggered(const InstantCashRewardOnAdEvent&) {
    // Marked watched before the grant: a failed grant still spends today's ad.
    SettingsStore::SetIsPreviousAdAvailable(-1);
    SettingsStore::SetPreviousAdWatchedDay(Today());
    // A std::exception from the grant is logged and skips the save, but the button is still
    // updated below.
    try {
        if (!cashProduct) {
            throw Purchasing::VornRewardingException("The instant cash has no product to grant.");
        }
        auto* mode = GameMode();
        cashProduct->GrantPurchase(mode != nullptr ? &mode->GrantTarget() : nullptr, MainMenuState::FlightSelection);
        if (mode != nullptr) {
            mode->SaveAfterGrant();
        }
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
    // The flag is now -1 with today's day, so this hides the button.
    UpdateInstantAdButtonStatus();
}

} // namespace Source::Ui::MainMenu
