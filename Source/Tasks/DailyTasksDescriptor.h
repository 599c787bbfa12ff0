#pragma once

#include "Engine/Data/DataAsset.h"
#include "Source/Tasks/DailyTaskStatus.h"
#include "Source/Tasks/Evaluators/DailyTaskEvaluator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class NbtCompound;
}

namespace Source::Tasks {

/// One kind of daily task: its tag (also the term the board shows), its pay in seasonal points, its stages and
/// its condition. The asset is shared by every world, so its status outlives a scene; each world start overwrites
/// it from the save.
class DailyTasksDescriptor : public Engine::DataAsset {
public:
    std::string taskTag;
    std::string taskDescription;
    std::int32_t reward = 0;
    bool multiStageTask = false;
    bool inARow = true;
    std::int32_t maxStages = 1;
    std::int32_t randomWeight = 0;
    std::shared_ptr<DailyTaskEvaluator> evaluator;

    /// "taskTag" (required), "taskDescription", "reward", "multiStageTask", "inARow", "maxStages" (1 or more),
    /// "randomWeight" (0 or more) and "evaluator" (an object whose "type" names the kind, with its parameters).
    void Read(const Engine::JsonReader& fields) override;

    DailyTaskStatus& TaskStatus() { return *status; }
    const DailyTaskStatus& TaskStatus() const { return *status; }
    bool WasAwarded() const { return status->WasAwarded; }

    void ResetEvaluator(const Engine::Ref<Ovreline::Core::World>& world);
    void ClearEvaluator();
    /// The evaluator's answer; a pass also marks the task awarded.
    bool Evaluate();
    void ResetTaskStatus() { status->ResetStatus(taskTag); }
    /// "currentStage" and "wasAwarded" (awarded only when 1); the tag is the compound's name.
    void RestoreTaskStatusSaveData(const Engine::NbtCompound& compound);
    std::shared_ptr<Engine::NbtCompound> GetTaskStatusSaveData() const;

    /// The evaluator kinds by their "type" names.
    static std::vector<std::string> EvaluatorTypes();

private:
    std::shared_ptr<DailyTaskStatus> status = std::make_shared<DailyTaskStatus>();
};

} // namespace Source::Tasks
