/*
 * Totals the rewards of the completed tasks and pays them through the game mode.
 */
#include "Source/Tasks/DailyTaskResults.h"

#include "Source/System/BaseGameMode.h"

namespace Source::Tasks {

DailyTaskResults::DailyTaskResults(Engine::Ref<System::BaseGameMode> mode, std::vector<CompletedDailyTask> completed)
    : gameMode(std::move(mode)), completedTasks(std::move(completed)) {}

// The static is built on the first call and then kept, so the returned reference stays valid.
const DailyTaskResults& DailyTaskResults::NoResults() {
    static const DailyTaskResults none;
    return none;
}

std::int32_t DailyTaskResults::SumOfRewards() const {
    std::int32_t sum = 0;
    for (const auto& task : completedTasks) {
        sum += task.reward;
    }
    return sum;
}

void DailyTaskResults::GrantRewards() const {
    if (!gameMode) {
        return;
    }
    // Two tasks worth 10 and 25 pass 35 to the economy and raise the completed count by 2.
    gameMode->GetEconomyHandler().AddResource(SumOfRewards(), Tools::CurrencyType::Seasonal, true, false);
    gameMode->SetCompletedDailyTasks(gameMode->CompletedDailyTasks() +
                                     static_cast<std::int32_t>(completedTasks.size()));
}

} // namespace Source::Tasks
