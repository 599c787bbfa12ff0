/*
 * Reads one quest, tracks whether it is completed and claimed, and passes progress and saving on
 * to its goal. Evaluate derives completion from the goal, while Claim only marks and announces:
 * granting the reward beforehand is the caller's task. Setup restores both flags directly, without
 * publishing an event.
 */
#include "Source/Quests/Quest.h"

#include "Engine/Data/JsonReader.h"
#include "Engine/Localisation/TranslationService.h"
#include "Source/Purchasing/GoldPassReward.h"
#include "Source/Purchasing/PermanentBonusReward.h"
#include "Source/Purchasing/RewardFactory.h"
#include "Source/Quests/QuestEvents.h"

namespace Source::Quests {

void Quest::Read(const Engine::JsonReader& fields) {
    fields.Require("title", title);
    if (!fields.Has("questType")) {
        fields.Fail("questType", "a quest needs its goal");
    }
    fields.ReadObject("questType", [this](const Engine::JsonReader& item) { questType = ReadQuestType(item); });
    if (!fields.Has("reward")) {
        fields.Fail("reward", "a quest needs its reward");
    }
    fields.ReadObject("reward",
                      [this](const Engine::JsonReader& item) { reward = Purchasing::RewardFactory::Read(item); });
    // The claim waits for the reward's own modal to close: a kind that opens none would leave it nothing to wait
    // for.
    const auto* kind = reward.get();
    // Checked by concrete type, since the kind is known only after the factory has built the
    // reward.
    if (dynamic_cast<const Purchasing::GoldPassReward*>(kind) != nullptr ||
        dynamic_cast<const Purchasing::PermanentBonusReward*>(kind) != nullptr) {
        fields.Fail("reward", "a quest reward opens a modal when shown: no GoldPassReward or PermanentBonusReward");
    }
}

std::string Quest::Title() const {
    return Engine::TranslationService::Instance().GetTranslation(title);
}

void Quest::Setup(bool completed, bool claimed) {
    isCompleted = completed;
    isClaimed = claimed;
}

void Quest::InitQuestType(System::BaseGameMode* gameMode) {
    if (questType) {
        questType->Init(gameMode);
    }
}

// A quest without a goal is never completed. With one, a later call can turn a completed quest
// back to uncompleted if the goal is no longer met.
void Quest::Evaluate() {
    isCompleted = questType && questType->Evaluate();
}

void Quest::Claim() {
    // Set before the event is published, so subscribers already see the quest as claimed.
    isClaimed = true;
    QuestClaimedEvent().Call();
}

void Quest::RestoreSaveData(const Engine::NbtCompound& data) {
    // Only goals that implement ISavableQuestType keep progress; for others the data is ignored,
    // just as GetSaveData returns null for them.
    if (auto* savable = dynamic_cast<ISavableQuestType*>(questType.get())) {
        savable->RestoreSaveData(data);
    }
}

std::shared_ptr<Engine::NbtCompound> Quest::GetSaveData(const std::string& id) const {
    if (const auto* savable = dynamic_cast<const ISavableQuestType*>(questType.get())) {
        return savable->GetSaveData(id);
    }
    return nullptr;
}

} // namespace Source::Quests
