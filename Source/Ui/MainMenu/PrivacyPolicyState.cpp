/*
 * Connects a consent screen's three buttons to their actions: two open a configured address, and
 * the third records the consent, asks the game mode to write the save, reports an analytics event
 * and moves the menu on. Setup keeps one listener id per button and OnDestroyed gives the same ids
 * back, so each id must stay paired with its own button.
 */
#include "Source/Ui/MainMenu/PrivacyPolicyState.h"

#include "Engine/Core/Log.h"
#include "Engine/Device/Links.h"
#include "Source/Analytics/IAnalyticsManager.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Tools/SettingsStore.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

namespace Source::Ui::MainMenu {

void PrivacyPolicyState::Setup() {
    UiState::Setup();
    termsListener = ListenToClicks(termsAndConditionButton, [this] { OnTermsAndConditionClick(); });
    privacyListener = ListenToClicks(privacyPolicyButton, [this] { OnPrivacyPolicyClick(); });
    acceptListener = ListenToClicks(acceptPrivacyPolicyButton, [this] { OnAcceptButtonClick(); });
}

void PrivacyPolicyState::OnDestroyed() {
    UiState::OnDestroyed();
    UnlistenClicks(termsAndConditionButton, termsListener);
    UnlistenClicks(privacyPolicyButton, privacyListener);
    UnlistenClicks(acceptPrivacyPolicyButton, acceptListener);
}

void PrivacyPolicyState::OnTermsAndConditionClick() {
    PlayClickSound();
    Engine::Links::Open(termsAndConditionsAddress);
}

void PrivacyPolicyState::OnPrivacyPolicyClick() {
    PlayClickSound();
    Engine::Links::Open(privacyPolicyAddress);
}

void PrivacyPolicyState::OnAcceptButtonClick() {
    PlayClickSound();
    // Set before the write below, which would otherwise save the old value.
    Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
    // The consent reaches the file at once: a crash before the next pause must not ask for it again.
    if (gameMode) {
        gameMode->WriteGameDataToDisk();
    }
    if (auto analytics = Tools::ServiceInstance<Analytics::IAnalyticsManager>::Get()) {
        analytics->TriggerPrivacyPolicyAcceptedEvent();
    }
    Engine::Log::Info("PrivacyPolicyAccepted event sent");
    // An owner of another type makes the cast come back empty, and the stored consent stands
    // without the naming step.
    if (const auto menu = menuState.Cast<MainMenuManager>()) {
        menu->AirlineName();
    }
}

} // namespace Source::Ui::MainMenu
