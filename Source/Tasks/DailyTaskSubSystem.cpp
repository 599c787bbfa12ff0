/*
 * Keeps the day's daily tasks: it draws them at random from an authored pool, has them evaluated
 * after a flight and hands their state to the save data. LateBeginPlay finds the save and calls
 * Start, which restores or draws the tasks; from then on each tick compares dates and redraws on a
 * new day. The pool and the active list share their descriptors, so a task's status lives in the
 * pool's own object. EvaluateTasks only returns results; it pays nothing itself.
 */
#include "Source/Tasks/DailyTaskSubSystem.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Nbt/NbtCompound.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/WeightedRandom.h"
#include "Source/Saves/Data/ISaveData.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/Season/GoldPassActivatedEvent.h"
#include "Source/Season/ISeasonPassSubsystem.h"
#include "Source/System/BaseGameMode.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>

namespace Source::Tasks {

using Season::GoldPassActivatedEvent;

void DailyTaskSubSystem::Read(const Engine::JsonReader& fields) {
    WorldSubsystem::Read(fields);
    fields.Read("resetTimeInSeconds", resetTimeInSeconds);
    fields.Read("maxTasks", maxTasks);
    fields.Read("goldPassBonusTasks", goldPassBonusTasks);
    if (maxTasks < 0 || goldPassBonusTasks < 0) {
        fields.Fail(maxTasks < 0 ? "maxTasks" : "goldPassBonusTasks", "0 or more");
    }
    std::vector<std::shared_ptr<DailyTasksDescriptor>> pool;
    fields.ReadObjects("taskPool", [&](const Engine::JsonReader& authored, std::size_t) {
        auto descriptor = Engine::Object::Create<DailyTasksDescriptor>();
        descriptor->Read(authored);
        pool.push_back(std::move(descriptor));
    });
    // Tags must be unique because the save names a task by its tag alone and
    // FindTaskDescriptorByTag returns the first match.
    std::set<std::string> tags;
    for (const auto& descriptor : pool) {
        if (!tags.insert(descriptor->taskTag).second) {
            fields.Fail("taskPool", "the tag \"" + descriptor->taskTag + "\" is given twice");
        }
    }
    taskPool = std::move(pool);
}

void DailyTaskSubSystem::LateBeginPlay() {
    WorldSubsystem::LateBeginPlay();
    const auto world = GetWorld();
    // Returning before Start leaves started false, so ProcessTick and OnDestroyed then do only the
    // base class's part.
    if (!world || !world->GetGameMode().Cast<System::BaseGameMode>()) {
        return;
    }
    const auto saves = world->GetSubsystem<Saves::SaveSystem>();
    if (!saves || saves->SaveData() == nullptr) {
        Engine::Log::Warning("DailyTaskSubSystem found no loaded save system in its world; no tasks drawn");
        return;
    }
    Start(saves->SaveData(), saves->IsFirstTimePlayer());
}

// The order matters: gameMode must be set before loading, since a draw asks its season pass for
// the task limit, and started before the ProcessTick call, which would otherwise return at once.
// That call replaces a list saved on an earlier day right here.
void DailyTaskSubSystem::Start(std::shared_ptr<Saves::Data::ISaveData> view, bool firstTimePlayer) {
    const auto world = GetWorld();
    gameMode = world ? world->GetGameMode().Cast<System::BaseGameMode>() : Engine::Ref<System::BaseGameMode>();
    saveData = std::move(view);
    firstTime = firstTimePlayer;
    resetTime = Engine::TimeSpan::FromSeconds(resetTimeInSeconds);
    started = true;
    LoadSaveData();
    ResetTaskEvaluators();
    ProcessTick(0, Ovreline::Ticking::TickGroup::Tick);
    GoldPassActivatedEvent::Register(*this, &DailyTaskSubSystem::OnGoldPassActivated);
}

void DailyTaskSubSystem::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    WorldSubsystem::ProcessTick(deltaTime, tickGroup);
    if (!started) {
        return;
    }
    const Engine::DateTime now = Engine::DateTime::Now();
    // By local date: the same day of the year a year later is another day.
    if (now.Date() != dateOfLastTaskReset.Date()) {
        RefreshDailyTaskData();
    }
    // Adding 24 hours and cutting to the date gives the next midnight: at 22:30 the sum is 22:30
    // tomorrow, its date is 00:00 tomorrow, and 1 hour 30 minutes are left.
    timeLeftUntilNext = (now + Engine::TimeSpan::FromHours(24)).Date() - now;
    DailyTaskClockTickEvent(timeLeftUntilNext).Call();
}

// Clearing started makes a second call, or a tick after it, skip the work below.
void DailyTaskSubSystem::OnDestroyed() {
    WorldSubsystem::OnDestroyed();
    if (!started) {
        return;
    }
    StoreSaveData();
    ClearTaskEvaluators();
    GoldPassActivatedEvent::Unregister(*this, &DailyTaskSubSystem::OnGoldPassActivated);
    started = false;
}

std::shared_ptr<DailyTasksDescriptor> DailyTaskSubSystem::Item(int index) const {
    if (index < 0 || index >= static_cast<int>(activeTasks.size())) {
        return nullptr;
    }
    return activeTasks[static_cast<std::size_t>(index)];
}

// Asked anew on each use, so an activated gold pass counts at once: with maxTasks 3 and
// goldPassBonusTasks 2 the limit goes from 3 to 5.
std::int32_t DailyTaskSubSystem::CurrentlyMaximumTasks() const {
    const auto season = gameMode ? gameMode->SeasonPass() : nullptr;
    return maxTasks + (season != nullptr && season->HasGoldPass() ? goldPassBonusTasks : 0);
}

// True while the time left is within two minutes of the full reset time or above it. With 86400
// seconds, which is 1440 minutes, that means at least 1438 minutes left.
bool DailyTaskSubSystem::IsTimerFresh() const {
    return timeLeftUntilNext.TotalMinutes() >= resetTime.TotalMinutes() - 2;
}

// Each drawn task joins activeTasks before the next draw, which keeps the draws distinct. A pool
// that runs out ends the loop with fewer tasks than the limit.
void DailyTaskSubSystem::DrawUpToMaximum() {
    while (static_cast<std::int32_t>(activeTasks.size()) < CurrentlyMaximumTasks()) {
        auto next = GetNewUniqueTaskDescriptor();
        if (next == nullptr) {
            return;
        }
        activeTasks.push_back(std::move(next));
    }
}

// Evaluators are cleared while the old tasks are still listed, since ClearTaskEvaluators walks
// activeTasks. Emptying the list before the draw lets yesterday's tasks come up again. The date is
// set before storing because it is part of the stored data, and the event comes last so that
// listeners find the new list in place.
void DailyTaskSubSystem::RefreshDailyTaskData() {
    ClearTaskEvaluators();
    activeTasks.clear();
    DrawUpToMaximum();
    dateOfLastTaskReset = Engine::DateTime::Now();
    StoreSaveData();
    ResetTaskEvaluators();
    DailyTaskRefreshEvent().Call();
}

bool DailyTaskSubSystem::ReshuffleTask(int index) {
    const auto current = Item(index);
    if (current == nullptr || current->WasAwarded()) {
        Engine::Log::Warning(fmt::format("A reshuffle of task {} was refused: {}", index,
                                         current == nullptr ? "no active task is there" : "it was paid already"));
        return false;
    }
    // The current task is still in activeTasks during the draw, so it can't be its own
    // replacement. Nothing has been changed yet if the draw fails.
    auto next = GetNewUniqueTaskDescriptor();
    if (next == nullptr) {
        return false;
    }
    current->ClearEvaluator();
    next->ResetTaskStatus();
    next->ResetEvaluator(GetWorld());
    activeTasks[static_cast<std::size_t>(index)] = std::move(next);
    StoreSaveData();
    return true;
}

// Slot numbers start at 1, so activeTasks[0] is reported as slot 1. With forceSuccess every active
// task is reported, paid ones included, without running Evaluate or storing anything.
DailyTaskResults DailyTaskSubSystem::EvaluateTasks(bool forceSuccess) {
    std::vector<CompletedDailyTask> completed;
    for (std::size_t slot = 0; slot < activeTasks.size(); ++slot) {
        const auto& task = activeTasks[slot];
        const std::int32_t number = static_cast<std::int32_t>(slot) + 1;
        if (forceSuccess) {
            completed.push_back({number, task->taskTag, task->reward, task});
            continue;
        }
        if (task->WasAwarded()) {
            continue;
        }
        try {
            if (task->Evaluate()) {
                completed.push_back({number, task->taskTag, task->reward, task});
            }
        } catch (const std::exception& error) {
            // An exception ends the evaluation for the remaining slots; tasks completed before it
            // are still returned.
            Engine::Log::Exception(error, "evaluating the daily task " + task->taskTag);
            break;
        }
    }
    if (!forceSuccess) {
        // In the view at once: the flight's one save then carries the stages and flags with the points.
        StoreSaveData();
    }
    return DailyTaskResults(gameMode, std::move(completed));
}

// Only moves the date back a day; the redraw follows on the next ProcessTick, which then sees a
// different date.
void DailyTaskSubSystem::ForceRefreshTimer() {
    dateOfLastTaskReset = Engine::DateTime::Now() - Engine::TimeSpan::FromHours(24);
}

// Fits the list to the current limit and keeps the tasks that remain. With 3 active and a limit of
// 5, two are drawn and appended; with 5 active and a limit of 3, the last two are dropped.
void DailyTaskSubSystem::FillMissingTasks() {
    const std::int32_t missing = CurrentlyMaximumTasks() - static_cast<std::int32_t>(activeTasks.size());
    if (missing < 0) {
        for (std::int32_t i = 0; i < -missing && !activeTasks.empty(); ++i) {
            activeTasks.back()->ClearEvaluator();
            activeTasks.pop_back();
        }
    } else {
        for (std::int32_t i = 0; i < missing; ++i) {
            auto next = GetNewUniqueTaskDescriptor();
            if (next == nullptr) {
                break;
            }
            next->ClearEvaluator();
            next->ResetEvaluator(GetWorld());
            activeTasks.push_back(std::move(next));
        }
    }
    StoreSaveData();
    ResetTaskEvaluators();
}

// Picks by weight among pool tasks that aren't active; a weight of 0 or less keeps a task out of
// the draw. The result is the pool's own object with its status reset, and the caller must add it
// to activeTasks, or the next draw may return it again.
std::shared_ptr<DailyTasksDescriptor> DailyTaskSubSystem::GetNewUniqueTaskDescriptor() {
    std::vector<std::shared_ptr<DailyTasksDescriptor>> candidates;
    for (const auto& descriptor : taskPool) {
        if (descriptor->randomWeight > 0 &&
            std::find(activeTasks.begin(), activeTasks.end(), descriptor) == activeTasks.end()) {
            candidates.push_back(descriptor);
        }
    }
    const auto pick = Ovreline::Tools::WeightedRandom::Get(
        candidates, [](const std::shared_ptr<DailyTasksDescriptor>& descriptor) { return descriptor->randomWeight; });
    if (!pick) {
        Engine::Log::Warning(
            fmt::format("The daily-task pool has no task left to draw: {} of positive weight, {} "
                        "active; the slot stays empty",
                        std::count_if(taskPool.begin(), taskPool.end(),
                                      [](const auto& descriptor) { return descriptor->randomWeight > 0; }),
                        activeTasks.size()));
        return nullptr;
    }
    (*pick)->ResetTaskStatus();
    return *pick;
}

std::shared_ptr<DailyTasksDescriptor> DailyTaskSubSystem::FindTaskDescriptorByTag(std::string_view tag) const {
    for (const auto& descriptor : taskPool) {
        if (descriptor->taskTag == tag) {
            return descriptor;
        }
    }
    Engine::Log::Warning(fmt::format("We have no tasks with tag {} in the pool!", tag));
    return nullptr;
}

// A first-time player, or a save without task data, gets a fresh draw, which also sets the reset
// date to now.
void DailyTaskSubSystem::LoadSaveData() {
    if (firstTime) {
        RefreshDailyTaskData();
        return;
    }
    const auto saved = saveData ? saveData->DailyTaskData() : nullptr;
    dateOfLastTaskReset = Engine::DateTime::FromBinary(saved ? saved->GetLong("lastTaskReset", 0) : 0);
    activeTasks.clear();
    const auto tasks = saved ? saved->Get<Engine::NbtCompound>("taskData") : nullptr;
    if (tasks == nullptr) {
        RefreshDailyTaskData();
        return;
    }
    bool replaced = false;
    for (const Engine::NbtChild& child : tasks->Children()) {
        const auto& status = child->As<Engine::NbtCompound>();
        auto descriptor = FindTaskDescriptorByTag(status.Name());
        // A tag that the pool lacks or that an earlier entry already used is replaced by a new
        // draw, so no descriptor is listed twice. If the pool has nothing left, the entry is
        // dropped and later tasks move up a slot.
        if (descriptor != nullptr &&
            std::find(activeTasks.begin(), activeTasks.end(), descriptor) == activeTasks.end()) {
            descriptor->RestoreTaskStatusSaveData(status);
        } else {
            Engine::Log::Warning(fmt::format("Found unknown task tag in save file: {}. Replacing it.", status.Name()));
            descriptor = GetNewUniqueTaskDescriptor();
            replaced = true;
        }
        if (descriptor != nullptr) {
            activeTasks.push_back(std::move(descriptor));
        }
    }
    // Stored at once: otherwise every start until the next redraw would draw the replacement anew.
    if (replaced) {
        StoreSaveData();
    }
}

// Builds the whole compound anew from the reset date and the active tasks, then hands it to the
// save data. Tasks that are not active lose their saved progress.
void DailyTaskSubSystem::StoreSaveData() {
    if (saveData == nullptr) {
        return;
    }
    auto compound = std::make_shared<Engine::NbtCompound>("dailyTasks");
    compound->SetLong("lastTaskReset", dateOfLastTaskReset.ToBinary());
    auto tasks = std::make_shared<Engine::NbtCompound>("taskData");
    for (const auto& task : activeTasks) {
        tasks->Set(task->GetTaskStatusSaveData());
    }
    compound->Set(tasks);
    saveData->SetDailyTaskData(std::move(compound));
}

// Covers all active tasks, so evaluators from before a redraw or fill are replaced too.
void DailyTaskSubSystem::ResetTaskEvaluators() {
    for (const auto& task : activeTasks) {
        task->ClearEvaluator();
        task->ResetEvaluator(GetWorld());
    }
}

void DailyTaskSubSystem::ClearTaskEvaluators() {
    for (const auto& task : activeTasks) {
        task->ClearEvaluator();
    }
}

void DailyTaskSubSystem::OnGoldPassActivated(const GoldPassActivatedEvent&) {
    FillMissingTasks();
}

} // namespace Source::Tasks
