/*
 * Asks for a yes or no on flying to one city and, on yes, makes that city the active one before
 * the scene reloads. Setup stores the city and writes the question, the listeners added in
 * LateBeginPlay lead to OnYesClicked or OnNoClicked, and both answers close the window through
 * CloseModal.
 */
#include "Source/Ui/MainMenu/FlightToHubPanel.h"

#include "Engine/Core/Format.h"
#include "Engine/Localisation/TranslationService.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/World.h"
#include "Source/Data/MapManager.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/ModalWindowManager.h"

namespace Source::Ui::MainMenu {

void FlightToHubPanel::LateBeginPlay() {
    ModalWindow::LateBeginPlay();
    if (yesNoPanel) {
        yesListener = yesNoPanel->YesClicked().Add([self = Engine::Ref<FlightToHubPanel>(*this)] {
            if (self) {
                self->OnYesClicked();
            }
        });
        noListener = yesNoPanel->NoClicked().Add([self = Engine::Ref<FlightToHubPanel>(*this)] {
            if (self) {
                self->OnNoClicked();
            }
        });
    }
    if (auto world = GetWorld()) {
        gameMode = System::UiGameRef(world->GetGameMode());
    }
}

void FlightToHubPanel::OnDestroyed() {
    ModalWindow::OnDestroyed();
    if (yesNoPanel) {
        // The ids kept from LateBeginPlay take off exactly the two listeners this panel added, so
        // others on the same buttons stay.
        yesNoPanel->YesClicked().Remove(yesListener);
        yesNoPanel->NoClicked().Remove(noListener);
    }
}

void FlightToHubPanel::Setup(Engine::Ref<Data::CityData> targetCity) {
    cityData = std::move(targetCity);
    // A null city leaves the question text as it was; a yes then closes and reloads without
    // changing the active city.
    if (yesNoPanel && cityData) {
        const auto& translations = Engine::TranslationService::Instance();
        yesNoPanel->UpdateQuestion(
            Engine::Format(translations.GetTranslation("CONFIRM TRAVEL TO HUB CITY"), cityData->CityName()));
    }
}

void FlightToHubPanel::OnYesClicked() {
    CloseModal();
    if (gameMode && gameMode->MapManager() && cityData) {
        gameMode->MapManager()->SetActiveCity(cityData);
    }
    // The reload comes last, so the scene starts over with the new active city already set.
    Ovreline::Core::LevelManager::ReloadActiveScene();
}

void FlightToHubPanel::OnNoClicked() {
    CloseModal();
}

void FlightToHubPanel::CloseModal() {
    PlayClickSound();
    if (modalWindowManager) {
        modalWindowManager->CloseModal();
    }
}

} // namespace Source::Ui::MainMenu
