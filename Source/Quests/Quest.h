#pragma once

#include "Engine/Data/Nbt/NbtCompound.h"
#include "Source/Purchasing/NamedReward.h"
#include "Source/Quests/QuestTypes.h"

#include <memory>
#include <string>

namespace Source::Quests {

/// One quest of a line: a goal and a reward. A quest that neither the save nor a new game resets counts as
/// finished.
class Quest {
public:
    /// A translation term.
    std::string title;
    std::unique_ptr<IQuestType> questType;
    std::shared_ptr<Purchasing::NamedReward> reward;

    /// "title", "questType" (an object with "kind") and "reward" (an object with "kind"), all required.
    void Read(const Engine::JsonReader& fields);

    bool IsCompleted() const { return isCompleted; }
    bool IsClaimed() const { return isClaimed; }
    bool IsFinished() const { return isCompleted && isClaimed; }
    /// The title, translated.
    std::string Title() const;
    IQuestType* QuestType() const { return questType.get(); }
    const std::shared_ptr<Purchasing::NamedReward>& Reward() const { return reward; }

    void Setup(bool completed, bool claimed);
    void SetDefault() { Setup(false, false); }
    void InitQuestType(System::BaseGameMode* gameMode);
    /// Completion follows the goal on every call: it is not latched.
    void Evaluate();
    /// Marks it claimed and publishes QuestClaimedEvent.
    void Claim();
    void RestoreSaveData(const Engine::NbtCompound& data);
    /// Null when the goal keeps nothing.
    std::shared_ptr<Engine::NbtCompound> GetSaveData(const std::string& id) const;

private:
    bool isCompleted = true;
    bool isClaimed = true;
};

} // namespace Source::Quests
