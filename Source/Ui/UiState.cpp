/*
 * Switches a screen state on and off through its scene object, and in Setup looks up the root,
 * game mode and canvas it works with.
 */
#include "Source/Ui/UiState.h"

#include "Ovreline/Core/World.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/CanvasSorting.h"
#include "Source/Ui/UiRootBase.h"

namespace Source::Ui {

void UiState::Enter() {
    GetSceneObject().SetActive(true);
}

void UiState::Exit() {
    GetSceneObject().SetActive(false);
}

void UiState::Setup() {
    GetSceneObject().SetActive(false);
    // Empty when the owner is not a UiRootBase.
    menuState = Owner().Cast<UiRootBase>();
    if (auto world = GetWorld()) {
        gameMode = System::UiGameRef(world->GetGameMode());
    }
    canvas = SortAboveEnclosingCanvas(*this);
}

} // namespace Source::Ui
