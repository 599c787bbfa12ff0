/*
 * Handles the taps of the options screen by passing each to its owner: the audio manager for the
 * switches, the menu root for modals and for going back, the device for mail, the level manager
 * for the tutorial. Enter reads the switches and the tutorial's availability afresh at each visit,
 * as the screen keeps no copy. A toggle afterwards updates only its own cross.
 */
#include "Source/Ui/MainMenu/OptionsState.h"

#include "Engine/Device/Links.h"
#include "Generated/ApplicationVersion.h"
#include "Ovreline/Core/LevelManager.h"
#include "Source/Analytics/IAnalyticsManager.h"
#include "Source/System/AudioManager.h"
#include "Source/System/IAudioManager.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/MainMenu/ChangeLogsPanel.h"
#include "Source/Ui/MainMenu/LanguageSelectModal.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/MainMenu/PilotManual.h"
#include "Source/Ui/MainMenu/TutorialSuggestionState.h"

namespace Source::Ui::MainMenu {

namespace {

void ShowCross(const Engine::Ref<Engine::Image>& cross, bool shown) {
    if (cross) {
        cross->SetEnabled(shown);
    }
}

std::shared_ptr<System::IAudioManager> Audio() {
    return Tools::ServiceInstance<System::IAudioManager>::Get();
}

/// Flips one switch; the cross shows when it was on (now off). The click comes after, so it follows the new state.
void Toggle(bool wasOn, void (System::IAudioManager::*turnOn)(), void (System::IAudioManager::*turnOff)(),
            const Engine::Ref<Engine::Image>& cross) {
    // wasOn is the state before the flip, read by the caller while building the arguments. With
    // music on it is true, so turnOff runs and the cross appears; with music off, turnOn runs and
    // the cross goes.
    if (auto audio = Audio()) {
        ((*audio).*(wasOn ? turnOff : turnOn))();
    }
    ShowCross(cross, wasOn);
    PlayClickSound();
}

} // namespace

std::string OptionsState::VersionText() {
    return std::string("Vorn version ") + Generated::ApplicationVersion;
}

std::string OptionsState::ContactMail(const std::string& address) {
    // Only builds the link; OnContactusButtonClick opens it.
    return Engine::Links::MailTo(address, "Skyvora Feedback", "Please write your message here:");
}

void OptionsState::Setup() {
    UiState::Setup();
    if (version) {
        version->SetText(VersionText());
    }
}

void OptionsState::Enter() {
    UiState::Enter();
    // Negated here, unlike in Toggle: this is the current state, where off means a cross, while
    // Toggle passes the state just left.
    ShowCross(musicRedCrossImage, !System::AudioManager::IsMusicOn());
    ShowCross(sfxRedCrossImage, !System::AudioManager::IsSFXOn());
    ShowCross(hapticsRedCrossImage, !System::AudioManager::IsHapticsOn());
    if (tutorialButton) {
        tutorialButton->SetInteractable(TutorialSuggestionState::TutorialAvailable());
    }
}

void OptionsState::ToggleMusicStatus() {
    Toggle(System::AudioManager::IsMusicOn(), &System::IAudioManager::TurnOnMusic, &System::IAudioManager::TurnOffMusic,
           musicRedCrossImage);
}

void OptionsState::ToggleSfxStatus() {
    Toggle(System::AudioManager::IsSFXOn(), &System::IAudioManager::TurnOnSfx, &System::IAudioManager::TurnOffSfx,
           sfxRedCrossImage);
}

void OptionsState::ToggleHapticStatus() {
    Toggle(System::AudioManager::IsHapticsOn(), &System::IAudioManager::TurnOnHaptics,
           &System::IAudioManager::TurnOffHaptics, hapticsRedCrossImage);
}

void OptionsState::CloseOptions() {
    PlayClickSound();
    if (const auto menu = menuState.Cast<MainMenuManager>()) {
        // The menu manager's own version is called, which also sets the background panel for the
        // screen being returned to.
        menu->ToPreviousState();
    }
}

void OptionsState::OnContactusButtonClick() {
    PlayClickSound();
    Engine::Links::Open(ContactMail(support ? support->supportAddress : std::string()));
}

void OptionsState::OnPilotManualBookButtonClick() {
    PlayClickSound();
    if (menuState) {
        menuState->ShowModal<PilotManual>();
    }
}

void OptionsState::OnChangeLogButtonClick() {
    if (menuState) {
        menuState->ShowModal<ChangeLogsPanel>();
    }
    PlayClickSound();
}

void OptionsState::OnLanguageSelectClick() {
    if (menuState) {
        menuState->ShowModal<LanguageSelectModal>();
    }
    PlayClickSound();
}

void OptionsState::BeginTutorial() {
    PlayClickSound();
    // Enter set the button from the answer at that moment, so availability is asked again before
    // anything is hidden, reported or loaded.
    if (!TutorialSuggestionState::TutorialAvailable()) {
        return;
    }
    // The load goes on after this method returns; hiding the screen first keeps its buttons from
    // taking more taps meanwhile.
    GetSceneObject().SetActive(false);
    if (auto analytics = Tools::ServiceInstance<Analytics::IAnalyticsManager>::Get()) {
        analytics->TriggerTutorialStartedOnDemand();
    }
    Ovreline::Core::LevelManager::LoadLevelAsync("Tutorial");
}

void OptionsState::SetGermanLanguage() {
    // The name and the code must belong to the same language, as both are passed on together.
    ChangeLanguage("German", "de");
}

void OptionsState::SetEnglishLanguage() {
    ChangeLanguage("English", "en");
}

} // namespace Source::Ui::MainMenu
