#pragma once

#include "Source/Tasks/DailyTaskSubSystem.h"
#include "tests/Game/MenuScene.h"

#include <gtest/gtest.h>
#include <string>

namespace Tests {

/// Leaves the authored task `tag` alone on the menu's board with `stage` of its stages done, stored for the next
/// save.
inline void OneTaskOnTheBoard(MenuScene& menu, const std::string& tag, int stage) {
    auto tasks = menu.Mode().GetWorld()->GetSubsystem<Source::Tasks::DailyTaskSubSystem>();
    const auto pool = tasks->taskPool;
    for (const auto& task : pool) {
        if (task->taskTag == tag) {
            tasks->taskPool = {task};
        }
    }
    tasks->maxTasks = 1;
    tasks->goldPassBonusTasks = 0;
    tasks->RefreshDailyTaskData();
    ASSERT_EQ(tasks->ActiveTasks().size(), 1u);
    tasks->ActiveTasks()[0]->TaskStatus().SetCurrentStage(stage);
    tasks->StoreSaveData();
}

} // namespace Tests
