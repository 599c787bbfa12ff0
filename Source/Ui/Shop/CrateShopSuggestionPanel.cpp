/*
 * Shows how many parts an aircraft holds against how many its next level takes, and leads on to
 * the shop. OpenFor gives the window manager a preparation step that hands the aircraft to
 * PreparePanel, which stores it and has WriteParts fill the labels. Clicks arrive through two
 * listeners added at begin-play, whose ids are kept so that OnDestroyed can take them off again.
 */
#include "Source/Ui/Shop/CrateShopSuggestionPanel.h"

#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/ModalWindowManager.h"

#include <string>

namespace Source::Ui::Shop {

void CrateShopSuggestionPanel::BeginPlay() {
    ModalWindow::BeginPlay();
    AddListenerToButtons();
}

void CrateShopSuggestionPanel::OnDestroyed() {
    ModalWindow::OnDestroyed();
    UnlistenClicks(openCrateShopButton, shopListener);
    UnlistenClicks(closeButton, closeListener);
}

void CrateShopSuggestionPanel::AddListenerToButtons() {
    // The callbacks test this reference before using it, so a click that arrives once the panel is
    // gone does nothing.
    const Engine::Ref<CrateShopSuggestionPanel> self(*this);
    shopListener = ListenToClicks(openCrateShopButton, [self] {
        if (self) {
            self->OnGetCrateButtonClick();
        }
    });
    closeListener = ListenToClicks(closeButton, [self] {
        if (self) {
            self->OnCloseButtonClick();
        }
    });
}

void CrateShopSuggestionPanel::Setup() {
    ModalWindow::Setup();
    WriteParts();
}

void CrateShopSuggestionPanel::PreparePanel(Engine::Ref<Data::AircraftData> aircraft) {
    aircraftData = std::move(aircraft);
    WriteParts();
}

void CrateShopSuggestionPanel::OpenFor(Engine::Ref<Data::AircraftData> aircraft) {
    if (!modalWindowManager) {
        return;
    }
    modalWindowManager->ShowModal(Engine::Ref<ModalWindow>(*this), [aircraft](ModalWindow& window) {
        // The preparation receives the window as its base type, so it is cast back before the
        // aircraft can be passed on.
        if (auto* panel = dynamic_cast<CrateShopSuggestionPanel*>(&window)) {
            panel->PreparePanel(aircraft);
        }
    });
}

void CrateShopSuggestionPanel::WriteParts() {
    if (!aircraftData || !aircraftData->RequireBlueprint()) {
        return;
    }
    if (attainedParts) {
        attainedParts->SetText(std::to_string(aircraftData->OwnedParts()));
    }
    if (requiredParts) {
        requiredParts->SetText(std::to_string(aircraftData->NextLevelRequiredParts()));
    }
}

void CrateShopSuggestionPanel::OnGetCrateButtonClick() {
    PlayClickSound();
    // No manager and no owner both end as an empty reference, so the one test on the cast result
    // below covers them as well as an owner that is not the main menu.
    const auto owner = modalWindowManager ? modalWindowManager->Owner() : Engine::Ref<Ovreline::Core::Actor>();
    if (const auto menu = owner ? owner.Cast<MainMenu::MainMenuManager>() : Engine::Ref<MainMenu::MainMenuManager>()) {
        menu->SwitchState(MainMenu::MainMenuState::Shop);
    }
}

void CrateShopSuggestionPanel::OnCloseButtonClick() {
    PlayClickSound();
    if (modalWindowManager) {
        modalWindowManager->CloseModal();
    }
}

} // namespace Source::Ui::Shop
