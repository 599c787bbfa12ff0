#include "Source/CommandSystem/MapCommandExecutor.h"

#include "Source/System/BaseGameMode.h"

namespace Source::CommandSystem {

bool MapCommandExecutor::CanContinue() const {
    const auto* tutorial = gameMode ? gameMode->TutorialSubsystem().get() : nullptr;
    if (tutorial != nullptr && tutorial->HasActiveTutorial()) {
        return ForceNextCommand();
    }
    // An empty queue ends the run in ProcessQueue.
    return true;
}

} // namespace Source::CommandSystem
