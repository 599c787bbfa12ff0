/*
 * Resets the season data once the pass has expired and no unclaimed reward is left; a pending
 * reward holds the reset back.
 */
#include "Source/CommandSystem/CycleSeasonsCommand.h"

#include "Source/System/BaseGameMode.h"

namespace Source::CommandSystem {

bool CycleSeasonsCommand::CanExecute() {
    const auto* sp = gameMode ? gameMode->SeasonPass().get() : nullptr;
    return sp != nullptr && sp->IsExpired() && !sp->AreUnclaimedRewardsAvailable();
}

void CycleSeasonsCommand::Execute() {
    if (gameMode && gameMode->SeasonPass()) {
        gameMode->SeasonPass()->ResetSeasonData();
    }
}

} // namespace Source::CommandSystem
