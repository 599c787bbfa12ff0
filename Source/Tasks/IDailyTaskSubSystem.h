#pragma once

#include "Source/Tasks/DailyTaskResults.h"

namespace Source::Tasks {

/// The daily tasks as the flight exits reach them: a world subsystem, found by this interface.
class IDailyTaskSubSystem {
public:
    virtual ~IDailyTaskSubSystem() = default;
    /// Evaluates the active tasks not yet awarded (every task with `forceSuccess`) and returns the completed ones
    /// bound to the scene's game mode.
    virtual DailyTaskResults EvaluateTasks(bool forceSuccess) = 0;
};

} // namespace Source::Tasks
