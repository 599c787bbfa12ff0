/*
 * Writes the pilot's star rating from the game mode into a label, once at begin-play and again
 * whenever OnActivated runs, so a rating changed in between is picked up then.
 */
#include "Source/Ui/Stars/TotalStarsRating.h"

#include "Ovreline/Core/World.h"
#include "Source/System/IUiGame.h"

#include <string>

namespace Source::Ui::Stars {

void TotalStarsRating::BeginPlay() {
    ActorComponent::BeginPlay();
    if (auto world = GetWorld()) {
        gameMode = System::UiGameRef(world->GetGameMode());
    }
    UpdateStarIndicators();
}

void TotalStarsRating::UpdateStarIndicators() {
    if (gameMode && numStarsLabel) {
        numStarsLabel->SetText(std::to_string(gameMode->PilotStarsRating()));
    }
}

void TotalStarsRating::OnActivated() {
    if (gameMode) {
        UpdateStarIndicators();
    }
}

} // namespace Source::Ui::Stars
