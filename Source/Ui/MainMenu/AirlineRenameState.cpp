/*
 * Runs the form in which the player names or renames the airline. Enter picks one of two panels by
 * whether a name is stored and attaches the text listener; OnNextButtonClicked checks the text,
 * stores it through Rename and moves on to flight selection or, after a first naming, to the
 * tutorial suggestion. Exit and an accepted name both lead to ClearPanel, which gives the same
 * result when run twice.
 */
#include "Source/Ui/MainMenu/AirlineRenameState.h"

#include "Engine/Core/Utf8.h"
#include "Engine/Localisation/TranslationService.h"
#include "Source/Analytics/IAnalyticsManager.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

namespace Source::Ui::MainMenu {

namespace {

void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

} // namespace

void AirlineRenameState::Enter() {
    UiState::Enter();
    const bool renaming = gameMode && gameMode->HasAirlineName();
    SetActive(renameAirlinePanel, renaming);
    SetActive(assignNamePanel, !renaming);
    if (nameInputField) {
        nameInputField->SetText(renaming ? gameMode->AirlineName().value_or("") : prefilledAirlineName);
    }
    if (errorMessageText) {
        errorMessageText->GetSceneObject().SetActive(false);
    }
    if (nameInputField) {
        // Cleared first so that entering twice in a row leaves one listener. The lambda holds a
        // bare this, so Exit has to remove it again.
        nameInputField->ValueChanged().Clear();
        nameInputField->ValueChanged().Add([this](const std::string& value) { ValueChangeCheck(value); });
    }
}

void AirlineRenameState::Exit() {
    UiState::Exit();
    ClearPanel();
    if (nameInputField) {
        nameInputField->ValueChanged().Clear();
    }
}

void AirlineRenameState::ValueChangeCheck(const std::string& value) {
    // Typing hides an old error; emptying the field leaves the error as it is and refreshes the
    // placeholder.
    if (!value.empty()) {
        if (errorMessageText) {
            errorMessageText->GetSceneObject().SetActive(false);
        }
    } else if (placeHolderText) {
        placeHolderText->SetText(Engine::TranslationService::Instance().GetTranslation(AssignNamePlaceHolderText));
    }
}

void AirlineRenameState::OnNextButtonClicked() {
    PlayClickSound();
    const std::string name = nameInputField ? nameInputField->GetText() : std::string();
    if (Engine::Utf8::IsBlank(name)) {
        ShowError(NoNameEnteredErrorMessage);
        return;
    }
    // Exactly 20 units pass and 21 are refused; a character outside the Basic Multilingual Plane,
    // such as many emoji, counts as two.
    if (Engine::Utf8::Utf16Length(name) > MaxNameLength) {
        ShowError(EnterLimitedCharacterMessage);
        return;
    }
    // Read before Rename stores the name, since afterwards a first naming would look like a
    // renaming and miss the tutorial suggestion.
    const bool renaming = gameMode && gameMode->HasAirlineName();
    Rename(name);
    if (renaming) {
        if (const auto menu = menuState.Cast<MainMenuManager>()) {
            menu->FlightSelection();
        }
    } else {
        if (auto analytics = Tools::ServiceInstance<Analytics::IAnalyticsManager>::Get()) {
            analytics->TriggerAirlineNameEnteredEvent(true);
        }
        if (const auto menu = menuState.Cast<MainMenuManager>()) {
            menu->TutorialSuggestion();
        }
    }
    ClearPanel();
}

void AirlineRenameState::OnBackButtonClicked() {
    if (const auto menu = menuState.Cast<MainMenuManager>()) {
        menu->FlightSelection();
    }
    PlayClickSound();
}

void AirlineRenameState::ShowError(std::string_view term) {
    if (errorMessageText) {
        errorMessageText->SetText(Engine::TranslationService::Instance().GetTranslation(term));
        errorMessageText->GetSceneObject().SetActive(true);
    }
    // The press on NEXT ended the edit; the player goes on typing where the name is refused.
    if (nameInputField) {
        nameInputField->Focus();
    }
}

void AirlineRenameState::Rename(const std::string& name) {
    if (!gameMode) {
        return;
    }
    gameMode->SetAirlineName(name);
    // The name reaches the file at once, so a crash before the next pause does not ask for it again.
    gameMode->WriteGameDataToDisk();
    // The event carries the name as the game mode now reports it, so listeners and stored data
    // agree.
    AirlineRenamedEvent(gameMode->AirlineName().value_or("")).Call();
}

void AirlineRenameState::ClearPanel() {
    if (nameInputField) {
        // Exit calls this while the listener is still attached, so the field is emptied without
        // setting off ValueChangeCheck.
        nameInputField->SetTextWithoutNotify("");
    }
    if (errorMessageText) {
        errorMessageText->GetSceneObject().SetActive(false);
    }
    SetActive(assignNamePanel, false);
    SetActive(renameAirlinePanel, false);
}

} // namespace Source::Ui::MainMenu
