/*
 * Gives modals their shared base behaviour: hidden at the start, told their manager and owner,
 * then shown and hidden by stack entries.
 */
#include "Source/Ui/ModalWindow.h"

#include "Engine/Scene/SceneObject.h"
#include "Source/Ui/CanvasSorting.h"
#include "Source/Ui/UiState.h"

namespace Source::Ui {

void ModalWindow::BeginPlay() {
    ActorComponent::BeginPlay();
    Hide();
}

void ModalWindow::OnModalRegistered(std::shared_ptr<ModalWindowManager> mwm, Engine::Ref<UiState> owningUiState) {
    modalWindowManager = std::move(mwm);
    ownerState = std::move(owningUiState);
}

void ModalWindow::Setup() {
    // ModalWindowSetup::Prepare skips Setup once this is set, so an override that leaves out the
    // base call is set up again at every opening.
    isSetup = true;
    canvas = SortAboveEnclosingCanvas(*this);
}

void ModalWindow::Show() {
    GetSceneObject().SetActive(true);
    isOpen = true;
}

void ModalWindow::Hide() {
    GetSceneObject().SetActive(false);
    isOpen = false;
}

} // namespace Source::Ui
