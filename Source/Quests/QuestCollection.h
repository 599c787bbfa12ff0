#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Data/DataAsset.h"
#include "Source/Quests/Quest.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Source::Quests {

/// An authored quest line, played strictly in order. The asset is shared by every world, so its run-time state
/// lives through scene changes; the save restores it at every game-mode start. Main thread only.
class QuestCollection : public Engine::DataAsset {
public:
    /// Names the line's save compound.
    std::string id;
    std::vector<Quest> quests;

    QuestCollection() = default;
    /// One line for every world: never copied.
    QuestCollection(const QuestCollection&) = delete;
    QuestCollection& operator=(const QuestCollection&) = delete;

    /// "id" and "quests" (one quest or more).
    void Read(const Engine::JsonReader& fields) override;

    std::vector<Quest>& Quests() { return quests; }
    const std::vector<Quest>& Quests() const { return quests; }
    /// The first quest not both completed and claimed; null once the line is finished.
    Quest* GetCurrentQuest();
    /// The quest started last; null before the first start.
    Quest* CurrentQuest() const { return currentQuest; }
    bool IsFinished() const;
    /// The quest started last is completed and not claimed.
    bool HasUnclaimedQuest() const;
    /// -1 when the quest is not one of this line.
    std::int32_t GetIndexOfQuest(const Quest* quest) const;

    /// Keeps the game mode (may be null) and starts the current quest.
    void Init(System::BaseGameMode* gameMode);
    /// Starts the first unfinished quest and publishes NewQuestStartedEvent.
    void InitCurrentQuest();
    /// Moves on past a claimed quest (reporting it to analytics), then evaluates the current one.
    void EvaluateCurrentQuest();
    /// Reports the quest's index as completed.
    void SendTrackingEvent(const Quest* quest) const;
    /// Every quest not completed and not claimed: a new game.
    void SetDefault();
    /// A timed current quest is met 30 seconds from now.
    void ExpireTimedQuestSoon();
    /// The counts are prefixes: quest i is completed when i < "completedQuests", claimed when i < "claimedQuests".
    void RestoreSaveData(const Engine::NbtCompound& data);
    /// Named by the line's id.
    std::shared_ptr<Engine::NbtCompound> GetSaveData() const;

private:
    Engine::Ref<System::BaseGameMode> gameMode;
    Quest* currentQuest = nullptr;
};

} // namespace Source::Quests
