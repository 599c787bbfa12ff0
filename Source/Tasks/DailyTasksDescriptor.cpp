/*
 * Builds a task from its authored fields and carries its progress between the evaluator, the
 * status and the save. Read picks the evaluator from a table of factories keyed by "type"; after
 * that, ResetEvaluator starts it in a world, Evaluate asks for its verdict and ClearEvaluator ends
 * its listening. The status is the state they share: an evaluator moves the stage count through
 * the descriptor it is handed, Evaluate sets the award, and the save pair copies both in and out.
 */
#include "Source/Tasks/DailyTasksDescriptor.h"

#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Nbt/NbtCompound.h"
#include "Source/Tasks/Evaluators/AlwaysTrueEvaluator.h"
#include "Source/Tasks/Evaluators/CameraZoomEvaluator.h"
#include "Source/Tasks/Evaluators/CockpitUpgradeEvaluator.h"
#include "Source/Tasks/Evaluators/CrashAverseEvaluator.h"
#include "Source/Tasks/Evaluators/EngineTypeEvaluatorEvaluator.h"
#include "Source/Tasks/Evaluators/FlawlessLandingEvaluator.h"
#include "Source/Tasks/Evaluators/FlawlessPilotingEvaluator.h"
#include "Source/Tasks/Evaluators/FlightQualityEvaluator.h"
#include "Source/Tasks/Evaluators/HighAltitudeEvaluator.h"
#include "Source/Tasks/Evaluators/ManualLandingEvaluator.h"
#include "Source/Tasks/Evaluators/NoFlapsEvaluator.h"
#include "Source/Tasks/Evaluators/NoFlipEvaluator.h"
#include "Source/Tasks/Evaluators/NoGearLandingEvaluator.h"
#include "Source/Tasks/Evaluators/TimeOfDayEvaluator.h"
#include "Source/Tasks/Evaluators/WaterLandingEvaluator.h"
#include "Source/Tasks/Evaluators/WeatherEvaluator.h"

#include <functional>
#include <map>

namespace Source::Tasks {

namespace {

using Make = std::function<std::shared_ptr<DailyTaskEvaluator>()>;

// The table is built on the first call, so it does not depend on the order in which static objects
// are initialised. Each entry makes a new evaluator, so two descriptors of the same kind never
// share flight flags.
const std::map<std::string, Make, std::less<>>& Kinds() {
    static const std::map<std::string, Make, std::less<>> kinds{
        {"AlwaysTrue", [] { return std::make_shared<AlwaysTrueEvaluator>(); }},
        {"CameraZoom", [] { return std::make_shared<CameraZoomEvaluator>(); }},
        {"CockpitUpgrade", [] { return std::make_shared<CockpitUpgradeEvaluator>(); }},
        {"CrashAverse", [] { return std::make_shared<CrashAverseEvaluator>(); }},
        {"EngineType", [] { return std::make_shared<EngineTypeEvaluatorEvaluator>(); }},
        {"FlawlessLanding", [] { return std::make_shared<FlawlessLandingEvaluator>(); }},
        {"FlawlessPiloting", [] { return std::make_shared<FlawlessPilotingEvaluator>(); }},
        {"FlightQuality", [] { return std::make_shared<FlightQualityEvaluator>(); }},
        {"HighAltitude", [] { return std::make_shared<HighAltitudeEvaluator>(); }},
        {"ManualLanding", [] { return std::make_shared<ManualLandingEvaluator>(); }},
        {"NoFlaps", [] { return std::make_shared<NoFlapsEvaluator>(); }},
        {"NoFlip", [] { return std::make_shared<NoFlipEvaluator>(); }},
        {"NoGearLanding", [] { return std::make_shared<NoGearLandingEvaluator>(); }},
        {"TimeOfDay", [] { return std::make_shared<TimeOfDayEvaluator>(); }},
        {"WaterLanding", [] { return std::make_shared<WaterLandingEvaluator>(); }},
        {"Weather", [] { return std::make_shared<WeatherEvaluator>(); }},
    };
    return kinds;
}

} // namespace

// The names come out sorted, since the map orders its keys.
std::vector<std::string> DailyTasksDescriptor::EvaluatorTypes() {
    std::vector<std::string> names;
    for (const auto& [name, make] : Kinds()) {
        names.push_back(name);
    }
    return names;
}

void DailyTasksDescriptor::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.Require("taskTag", taskTag);
    fields.Read("taskDescription", taskDescription);
    fields.Read("reward", reward);
    fields.Read("multiStageTask", multiStageTask);
    fields.Read("inARow", inARow);
    fields.Read("maxStages", maxStages);
    fields.Read("randomWeight", randomWeight);
    // With 0 stages, the test CurrentStage >= maxStages would hold at stage 0, and a multi-stage
    // task would pass after a failed flight.
    if (maxStages < 1) {
        fields.Fail("maxStages", "a task has at least one stage");
    }
    // One check serves both fields; when both are negative, the failure names randomWeight.
    if (randomWeight < 0 || reward < 0) {
        fields.Fail(randomWeight < 0 ? "randomWeight" : "reward", "0 or more");
    }
    // Without an evaluator, Evaluate would answer false on every flight and the task could not be
    // completed.
    if (!fields.Has("evaluator")) {
        fields.Fail("evaluator", "a task names its evaluator");
    }
    fields.ReadObject("evaluator", [&](const Engine::JsonReader& authored) {
        std::string type;
        authored.Require("type", type);
        const auto kind = Kinds().find(type);
        if (kind == Kinds().end()) {
            std::string list;
            for (const auto& name : EvaluatorTypes()) {
                list += (list.empty() ? "" : ", ") + name;
            }
            authored.Fail("type", "unknown evaluator \"" + type + "\"; the evaluators are: " + list);
        }
        // The evaluator reads its parameters from the same object that holds "type", so they are
        // authored side by side.
        evaluator = kind->second();
        evaluator->Read(authored);
    });
    // This has to follow the reading of taskTag, because the status takes its tag from it and that
    // tag later names the save compound.
    status->ResetStatus(taskTag);
}

void DailyTasksDescriptor::ResetEvaluator(const Engine::Ref<Ovreline::Core::World>& world) {
    if (evaluator) {
        evaluator->BeginPlay(world);
    }
}

void DailyTasksDescriptor::ClearEvaluator() {
    if (evaluator) {
        evaluator->OnDestroy();
    }
}

// With a multi-stage task each call can move the stage count, so this is to be called once per
// flight. The award is marked only when the whole task passes, not at each stage.
bool DailyTasksDescriptor::Evaluate() {
    const bool passed = evaluator != nullptr && evaluator->Evaluate(*this);
    if (passed) {
        status->MarkAwarded();
    }
    return passed;
}

// Tag, stage and award are overwritten together, so progress left in the shared asset by an
// earlier scene does not mix with the save. The compound's name is not compared with taskTag: the
// caller has to pick the matching compound.
void DailyTasksDescriptor::RestoreTaskStatusSaveData(const Engine::NbtCompound& compound) {
    status->tag = std::string(compound.Name());
    status->CurrentStage = compound.GetInt("currentStage");
    status->WasAwarded = compound.GetInt("wasAwarded") == 1;
}

// Writes the same keys and the same 1 or 0 for the award that RestoreTaskStatusSaveData reads; the
// two have to change together.
std::shared_ptr<Engine::NbtCompound> DailyTasksDescriptor::GetTaskStatusSaveData() const {
    auto compound = std::make_shared<Engine::NbtCompound>(status->tag);
    compound->SetInt("currentStage", status->CurrentStage);
    compound->SetInt("wasAwarded", status->WasAwarded ? 1 : 0);
    return compound;
}

} // namespace Source::Tasks
