/*
 * Connects the shared quest line to a world's life cycle and to the save. Restored progress goes
 * into the collection first; late begin-play then resets it for a new player, or starts its
 * current quest and enables ticking. Each tick evaluates the line until it is finished, and
 * storing writes the line back into the quests compound of the save view.
 */
#include "Source/Quests/QuestsSubsystem.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"
#include "Ovreline/Core/World.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/System/BaseGameMode.h"

namespace Source::Quests {

namespace {

constexpr const char* CollectionsTag = "questCollections";

} // namespace

void QuestsSubsystem::Read(const Engine::JsonReader& fields) {
    WorldSubsystem::Read(fields);
    static const Engine::AuthoredFields<QuestsSubsystem> declared{
        Engine::Field("questCollection", &QuestsSubsystem::questCollection, {.required = true}),
    };
    declared.Read(fields, *this);
}

void QuestsSubsystem::RestoreSaveData(const Saves::Data::ISaveData& saveData) {
    const auto data = saveData.QuestsData();
    const auto collections = data ? data->Get(CollectionsTag) : nullptr;
    const auto* compound = dynamic_cast<const Engine::NbtCompound*>(collections.get());
    // With nothing saved the collection keeps the state it already has, which may come from an
    // earlier world.
    if (compound == nullptr || compound->Count() == 0 || !questCollection) {
        return;
    }
    // Applied by position, whatever collection the child names.
    if (const auto* first = dynamic_cast<const Engine::NbtCompound*>(compound->Children().front().get())) {
        questCollection->RestoreSaveData(*first);
    }
}

void QuestsSubsystem::StoreSaveData(Saves::Data::ISaveData& saveData) {
    const auto data = saveData.QuestsData();
    if (!data || !questCollection) {
        return;
    }
    // The extra compound level is needed because restoring takes the first child of this one.
    auto collections = std::make_shared<Engine::NbtCompound>(CollectionsTag);
    collections->Add(questCollection->GetSaveData());
    data->Set(std::move(collections));
}

void QuestsSubsystem::LateBeginPlay() {
    InitQuestCollection();
    WorldSubsystem::LateBeginPlay();
}

void QuestsSubsystem::InitQuestCollection() {
    if (!questCollection) {
        return;
    }
    const Engine::Ref<Ovreline::Core::World> world = GetWorld();
    const auto saves = world ? world->GetSubsystem<Saves::SaveSystem>() : Engine::Ref<Saves::SaveSystem>();
    // The collection outlives worlds, so a new game has to clear progress left in it. This must
    // come before the IsFinished test, or an earlier finished line would keep the tick off.
    if (saves && saves->SaveData() != nullptr && saves->IsFirstTimePlayer()) {
        questCollection->SetDefault();
    }
    // A finished line is not initialised, so no NewQuestStartedEvent goes out for it.
    if (questCollection->IsFinished()) {
        WorldTick().SetStartWithTickEnabled(false);
        return;
    }
    questCollection->Init(world ? world->GetGameMode<System::BaseGameMode>().TryGet() : nullptr);
    WorldTick().SetStartWithTickEnabled(true);
}

void QuestsSubsystem::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    WorldSubsystem::ProcessTick(deltaTime, tickGroup);
    if (!questCollection) {
        return;
    }
    questCollection->EvaluateCurrentQuest();
    // Tested after the evaluation, so the tick stops in the same frame that finds the last quest
    // completed and claimed.
    if (questCollection->IsFinished()) {
        SetEnableTick(false);
    }
}

void QuestsSubsystem::ExpireTimedQuestSoon() {
    if (questCollection) {
        questCollection->ExpireTimedQuestSoon();
    }
}

} // namespace Source::Quests
