#pragma once

#include "Engine/Core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Source::System {
class BaseGameMode;
}

namespace Source::Tasks {

class DailyTasksDescriptor;

/// One task completed by a flight: its slot on the task board (1-based), what it was and what it pays.
struct CompletedDailyTask {
    std::int32_t slotNumber = 0;
    std::string taskId;
    std::int32_t reward = 0; ///< seasonal points
    std::shared_ptr<DailyTasksDescriptor> descriptor;
};

/// The daily tasks one flight completed, bound to the game mode that pays them. The empty result NoResults has
/// no game mode and pays nothing.
class DailyTaskResults {
public:
    DailyTaskResults() = default;
    DailyTaskResults(Engine::Ref<System::BaseGameMode> gameMode, std::vector<CompletedDailyTask> completed);

    static const DailyTaskResults& NoResults();

    const std::vector<CompletedDailyTask>& CompletedTasks() const { return completedTasks; }
    std::int32_t SumOfRewards() const;
    std::int32_t Count() const { return static_cast<std::int32_t>(completedTasks.size()); }
    bool HasAnyCompletedTasks() const { return Count() > 0; }
    bool HasMultipleCompletedTasks() const { return Count() > 1; }
    /// The slot number of the first completed task; 0 when none was.
    std::int32_t FirstTaskNumber() const { return completedTasks.empty() ? 0 : completedTasks.front().slotNumber; }
    const Engine::Ref<System::BaseGameMode>& GameMode() const { return gameMode; }

    /// Adds the sum as seasonal points (the bonus considered) and counts the tasks as completed daily tasks.
    void GrantRewards() const;

private:
    Engine::Ref<System::BaseGameMode> gameMode;
    std::vector<CompletedDailyTask> completedTasks;
};

} // namespace Source::Tasks
