#pragma once

#include <cstdint>
#include <string>

namespace Source::Tasks {

/// A task's progress on the board: its tag, the flights counted towards it and whether it was paid.
class DailyTaskStatus {
public:
    std::string tag;
    std::int32_t CurrentStage = 0;
    bool WasAwarded = false;

    void ResetStatus(std::string taskTag) {
        tag = std::move(taskTag);
        CurrentStage = 0;
        WasAwarded = false;
    }
    void MarkAwarded() { WasAwarded = true; }
    void IncrementCurrentStage() { ++CurrentStage; }
    void SetCurrentStage(std::int32_t stage) { CurrentStage = stage; }
};

} // namespace Source::Tasks
