/*
 * Lets the player choose between loading the tutorial level and going on to flight selection, and
 * reports the choice to analytics. The button handlers are attached once play has begun and
 * detached on destruction. Whether the tutorial can run is checked both when the play button is
 * set up and when it is clicked.
 */
#include "Source/Ui/MainMenu/TutorialSuggestionState.h"

#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Ovreline/Core/LevelManager.h"
#include "Source/Analytics/IAnalyticsManager.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Tutorial/TutorialRunner.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

namespace Source::Ui::MainMenu {

namespace {

void TutorialPlayedOnPrompt(bool played) {
    // Analytics is optional: without the service the choice goes unreported and the flow
    // continues.
    if (auto analytics = Tools::ServiceInstance<Analytics::IAnalyticsManager>::Get()) {
        analytics->TriggerTutorialPlayedOnPromptEvent(played);
    }
}

} // namespace

bool TutorialSuggestionState::TutorialAvailable() {
    // The tutorial flight without its runner would give no instructions.
    return Engine::SceneManager::FindDefinition("Tutorial") != nullptr &&
           Engine::TemplateLibrary::Find(Tutorial::TutorialRunnerTemplate) != nullptr;
}

void TutorialSuggestionState::LateBeginPlay() {
    UiState::LateBeginPlay();
    // The returned ids are kept because OnDestroyed needs them to detach these same handlers.
    playListener = ListenToClicks(playTutorialButton, [this] { OnPlayTutorial(); });
    skipListener = ListenToClicks(skipTutorialButton, [this] { OnSkipTutorial(); });
    if (playTutorialButton) {
        playTutorialButton->SetInteractable(TutorialAvailable());
    }
}

void TutorialSuggestionState::OnDestroyed() {
    UiState::OnDestroyed();
    UnlistenClicks(playTutorialButton, playListener);
    UnlistenClicks(skipTutorialButton, skipListener);
}

void TutorialSuggestionState::OnPlayTutorial() {
    PlayClickSound();
    // Checked again because the method is public and can be called without the button; nothing is
    // reported or loaded when it fails.
    if (!TutorialAvailable()) {
        return;
    }
    // Both buttons are disabled before the asynchronous load, so no further click can start a
    // second load or skip away while it runs.
    for (const auto& button : {playTutorialButton, skipTutorialButton}) {
        if (button) {
            button->SetInteractable(false);
        }
    }
    TutorialPlayedOnPrompt(true);
    Ovreline::Core::LevelManager::LoadLevelAsync("Tutorial");
}

void TutorialSuggestionState::OnSkipTutorial() {
    PlayClickSound();
    // The answer is reported even if no main menu is there to switch.
    TutorialPlayedOnPrompt(false);
    if (const auto menu = menuState.Cast<MainMenuManager>()) {
        menu->FlightSelection();
    }
}

} // namespace Source::Ui::MainMenu
