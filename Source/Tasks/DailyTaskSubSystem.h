#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/TimeSpan.h"
#include "Ovreline/Core/Subsystems/WorldSubsystem.h"
#include "Ovreline/Tools/Events/Event.h"
#include "Source/Tasks/DailyTaskResults.h"
#include "Source/Tasks/DailyTasksDescriptor.h"
#include "Source/Tasks/IDailyTaskSubSystem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Source::Saves::Data {
class ISaveData;
}
namespace Source::Season {
class GoldPassActivatedEvent;
}

namespace Source::Tasks {

/// A new set of tasks was drawn.
class DailyTaskRefreshEvent : public Ovreline::Tools::Events::Event<DailyTaskRefreshEvent> {};

/// The time until the next local midnight, on every tick.
class DailyTaskClockTickEvent : public Ovreline::Tools::Events::Event<DailyTaskClockTickEvent> {
public:
    explicit DailyTaskClockTickEvent(Engine::TimeSpan timeLeft) : TimeLeft(timeLeft) {}
    const Engine::TimeSpan TimeLeft;
};

/// The day's flight challenges: `maxTasks` drawn by weight from the pool (one more slot with the gold pass), never
/// one twice, all replaced at local midnight, evaluated at each route or shooter flight's end while a season runs,
/// and kept in the save's "dailyTasks" compound. Main thread only.
class DailyTaskSubSystem : public Ovreline::Core::Subsystems::WorldSubsystem, public IDailyTaskSubSystem {
public:
    float resetTimeInSeconds = 86400;
    std::vector<std::shared_ptr<DailyTasksDescriptor>> taskPool;
    std::int32_t maxTasks = 3;
    std::int32_t goldPassBonusTasks = 1;

    /// "resetTimeInSeconds", "taskPool" (descriptor assets, or descriptors written inline), "maxTasks",
    /// "goldPassBonusTasks", besides the tick. Tags are unique in the pool.
    void Read(const Engine::JsonReader& fields) override;

    void LateBeginPlay() override;
    /// Starts on `view` in `world`'s game mode: the saved tasks, their evaluators, one tick. Tests call it in place
    /// of LateBeginPlay.
    void Start(std::shared_ptr<Saves::Data::ISaveData> view, bool firstTimePlayer);
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
    void OnDestroyed() override;

    const std::vector<std::shared_ptr<DailyTasksDescriptor>>& ActiveTasks() const { return activeTasks; }
    /// The task of a slot; none outside the slots.
    std::shared_ptr<DailyTasksDescriptor> Item(int index) const;
    std::int32_t CurrentlyMaximumTasks() const;
    std::int32_t MaximumPossibleTasks() const { return maxTasks + goldPassBonusTasks; }
    bool IsTimerFresh() const;
    Engine::TimeSpan TimeLeftUntilNext() const { return timeLeftUntilNext; }
    Engine::DateTime DateOfLastTaskReset() const { return dateOfLastTaskReset; }

    /// A whole new set; published as DailyTaskRefreshEvent.
    void RefreshDailyTaskData();
    /// A new task in an active slot that is not awarded yet; anything else is refused with a warning.
    bool ReshuffleTask(int index);
    DailyTaskResults EvaluateTasks(bool forceSuccess) override;
    /// The next tick draws a new set.
    void ForceRefreshTimer();
    /// The gold pass was bought: the slots filled up to the new maximum (or cut down to it).
    void FillMissingTasks();
    /// A descriptor of positive weight that is not active, its status reset; none (with a warning) when the pool
    /// has none left.
    std::shared_ptr<DailyTasksDescriptor> GetNewUniqueTaskDescriptor();
    std::shared_ptr<DailyTasksDescriptor> FindTaskDescriptorByTag(std::string_view tag) const;

    void LoadSaveData();
    void StoreSaveData();
    void ResetTaskEvaluators();
    void ClearTaskEvaluators();

private:
    void OnGoldPassActivated(const Season::GoldPassActivatedEvent&);
    /// Draws into the slots up to the current maximum; stops (slots left empty) when the pool runs out.
    void DrawUpToMaximum();

    Engine::Ref<System::BaseGameMode> gameMode;
    std::shared_ptr<Saves::Data::ISaveData> saveData;
    bool firstTime = false;
    bool started = false;
    Engine::DateTime dateOfLastTaskReset;
    Engine::TimeSpan timeLeftUntilNext;
    Engine::TimeSpan resetTime;
    std::vector<std::shared_ptr<DailyTasksDescriptor>> activeTasks;
};

} // namespace Source::Tasks
