/*
 * Defines the state a node reports and the run modes, each paired with a name table. The unnamed
 * enum parameter only selects the overload; its value is not used.
 */
#pragma once

#include "Engine/Core/EnumNames.h"

#include <array>

namespace Ovreline::Bt {

enum class TaskStatus { Uninitialised = 0, Running = 1, Success = 2, Failure = 3, Terminated = 4 };
// The array takes its length from the rows, so a new enumerator needs its own row here to have a
// name.
constexpr auto EnumNamesOf(TaskStatus) {
    return std::to_array<Engine::EnumName<TaskStatus>>({{TaskStatus::Uninitialised, "Uninitialised"},
                                                        {TaskStatus::Running, "Running"},
                                                        {TaskStatus::Success, "Success"},
                                                        {TaskStatus::Failure, "Failure"},
                                                        {TaskStatus::Terminated, "Terminated"}});
}

enum class RunMode { HoldAtEnd = 0, Repeat = 1 };
constexpr auto EnumNamesOf(RunMode) {
    return std::to_array<Engine::EnumName<RunMode>>({{RunMode::HoldAtEnd, "HoldAtEnd"}, {RunMode::Repeat, "Repeat"}});
}

} // namespace Ovreline::Bt
