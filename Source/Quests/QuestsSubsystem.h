#pragma once

#include "Ovreline/Core/Subsystems/WorldSubsystem.h"
#include "Source/Quests/IQuestsSubsystem.h"
#include "Source/Quests/QuestCollection.h"

#include <memory>

namespace Source::Quests {

/// The quest line of every scene: restored from the save at every game-mode start, started at the late
/// begin-play and evaluated on every tick while it is unfinished, flights included.
class QuestsSubsystem : public Ovreline::Core::Subsystems::WorldSubsystem, public IQuestsSubsystem {
public:
    /// Authored (Content/Data/Quests/QuestsSubsystem.json); shared by every world.
    std::shared_ptr<QuestCollection> questCollection;

    /// "questCollection" (required), besides the tick.
    void Read(const Engine::JsonReader& fields) override;

    void RestoreSaveData(const Saves::Data::ISaveData& saveData) override;
    void StoreSaveData(Saves::Data::ISaveData& saveData) override;
    void LateBeginPlay() override;
    /// A new game resets the line; an unfinished one starts its current quest and ticks.
    void InitQuestCollection();
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    bool HasActiveQuestCollection() const { return questCollection && !questCollection->IsFinished(); }
    /// Null once the line is finished.
    QuestCollection* GetCurrentQuestCollection() const {
        return HasActiveQuestCollection() ? questCollection.get() : nullptr;
    }
    void ExpireTimedQuestSoon();
};

} // namespace Source::Quests
