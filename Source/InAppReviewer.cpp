#include "Source/InAppReviewer.h"

#include "Engine/Core/Log.h"
#include "Source/System/BaseGameMode.h"

namespace Source {

void InAppReviewer::BeginPlay() {
    Actor::BeginPlay();
    if (auto mode = GetGameMode<System::BaseGameMode>(); mode && mode->SaveGame() && mode->SaveGame()->SaveData()) {
        reviewed = mode->SaveGame()->SaveData()->Reviewed();
    }
}

void InAppReviewer::StartReviewProcess() {
    if (reviewed) {
        return;
    }
    ++promptsShown;
    Engine::Log::Info("Review prompt shown");
}

} // namespace Source
