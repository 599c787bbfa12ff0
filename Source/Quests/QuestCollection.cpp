/*
 * Plays a list of quests one at a time and turns their progress into save data and back. Init
 * keeps the game mode and starts the first unfinished quest; repeated calls of
 * EvaluateCurrentQuest then test the running quest and step on once it is completed and claimed.
 * The cached currentQuest pointer links these calls. Saved progress has to be restored before
 * Init, which picks the quest to start from it.
 */
#include "Source/Quests/QuestCollection.h"

#include "Engine/Data/JsonReader.h"
#include "Source/Analytics/AnalyticsManager.h"
#include "Source/Quests/QuestEvents.h"
#include "Source/System/BaseGameMode.h"

#include <algorithm>

namespace Source::Quests {

namespace {

constexpr const char* CompletedTag = "completedQuests";
constexpr const char* ClaimedTag = "claimedQuests";
constexpr const char* SpecificTag = "specificQuests";

} // namespace

void QuestCollection::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.Require("id", id);
    quests.clear();
    fields.ReadObjects("quests",
                       [this](const Engine::JsonReader& item, std::size_t) { quests.emplace_back().Read(item); });
    // IsFinished is true over no quests, so an empty line would count as finished before it began.
    if (quests.empty()) {
        fields.Fail("quests", "a quest line holds one quest or more");
    }
}

Quest* QuestCollection::GetCurrentQuest() {
    const auto found =
        std::find_if(quests.begin(), quests.end(), [](const Quest& quest) { return !quest.IsFinished(); });
    return found == quests.end() ? nullptr : &*found;
}

bool QuestCollection::IsFinished() const {
    return std::all_of(quests.begin(), quests.end(), [](const Quest& quest) { return quest.IsFinished(); });
}

bool QuestCollection::HasUnclaimedQuest() const {
    return currentQuest != nullptr && currentQuest->IsCompleted() && !currentQuest->IsClaimed();
}

// Compares addresses, so a copy of a quest gives -1, as null does.
std::int32_t QuestCollection::GetIndexOfQuest(const Quest* quest) const {
    for (std::size_t i = 0; i < quests.size(); ++i) {
        if (&quests[i] == quest) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

void QuestCollection::Init(System::BaseGameMode* mode) {
    gameMode = Engine::Ref<System::BaseGameMode>(mode);
    InitCurrentQuest();
}

void QuestCollection::InitCurrentQuest() {
    // Points into the vector, so quests must not be added or removed while it is held.
    currentQuest = GetCurrentQuest();
    if (currentQuest != nullptr) {
        currentQuest->InitQuestType(gameMode.TryGet());
    }
    NewQuestStartedEvent().Call();
}

void QuestCollection::EvaluateCurrentQuest() {
    Quest* next = GetCurrentQuest();
    // The report comes before InitCurrentQuest, which overwrites currentQuest; the new quest is
    // then evaluated in this same call.
    if (next != nullptr && next != currentQuest) {
        SendTrackingEvent(currentQuest);
        InitCurrentQuest();
    }
    if (currentQuest != nullptr) {
        currentQuest->Evaluate();
    }
}

void QuestCollection::SendTrackingEvent(const Quest* quest) const {
    const std::int32_t index = GetIndexOfQuest(quest);
    if (index >= 0) {
        Analytics::AnalyticsManager::Instance()->TriggerQuestCompleted(index);
    }
}

void QuestCollection::SetDefault() {
    for (Quest& quest : quests) {
        quest.SetDefault();
    }
}

void QuestCollection::ExpireTimedQuestSoon() {
    auto* timed = currentQuest != nullptr ? dynamic_cast<TimedQuestType*>(currentQuest->QuestType()) : nullptr;
    if (timed != nullptr) {
        // With a duration of 2 hours the start becomes 1 hour 59 minutes 30 seconds ago.
        timed->SetStartDate(Engine::DateTime::Now() - timed->Duration() + Engine::TimeSpan::FromSeconds(30));
    }
}

void QuestCollection::RestoreSaveData(const Engine::NbtCompound& data) {
    const std::int32_t completed = data.GetInt(CompletedTag);
    const std::int32_t claimed = data.GetInt(ClaimedTag);
    const auto specific = data.Get<Engine::NbtCompound>(SpecificTag);
    for (std::size_t i = 0; i < quests.size(); ++i) {
        if (specific) {
            if (const auto child = specific->Get<Engine::NbtCompound>(std::to_string(i))) {
                quests[i].RestoreSaveData(*child);
            }
        }
        // Signed, so that a negative count marks no quest; compared with a size_t it would become
        // a huge number. With completed 3 and claimed 2, quests 0 and 1 are finished and quest 2
        // waits for its claim.
        const auto index = static_cast<std::int64_t>(i);
        quests[i].Setup(index < completed, index < claimed);
    }
}

std::shared_ptr<Engine::NbtCompound> QuestCollection::GetSaveData() const {
    auto data = std::make_shared<Engine::NbtCompound>(id);
    data->SetInt(CompletedTag,
                 static_cast<std::int32_t>(std::count_if(quests.begin(), quests.end(),
                                                         [](const Quest& quest) { return quest.IsCompleted(); })));
    data->SetInt(ClaimedTag, static_cast<std::int32_t>(std::count_if(
                                 quests.begin(), quests.end(), [](const Quest& quest) { return quest.IsClaimed(); })));
    auto specific = std::make_shared<Engine::NbtCompound>(SpecificTag);
    for (std::size_t i = 0; i < quests.size(); ++i) {
        // The child is named by position, so reordering the authored quests would hand this state
        // to another quest.
        if (auto child = quests[i].GetSaveData(std::to_string(i))) {
            specific->Add(std::move(child));
        }
    }
    data->Add(std::move(specific));
    return data;
}

} // namespace Source::Quests
