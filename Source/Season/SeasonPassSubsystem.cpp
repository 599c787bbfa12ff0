/*
 * Puts one shared season behind null-checked calls and ties it to the save and to the resource
 * events. The game mode calls RestoreSaveData during its begin-play and StoreSaveData whenever it
 * stores the game, while LateBeginPlay subscribes to resource updates and OnDestroyed ends that
 * subscription. Points live both in the economy handler and in the season, so ResetSeasonData
 * clears the two together before it announces the change. Without a season the queries answer
 * false or zero, and restoring, storing and resetting leave the save and the economy untouched.
 */
#include "Source/Season/SeasonPassSubsystem.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/JsonReader.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Ovreline/Core/World.h"
#include "Source/Season/SeasonEvents.h"
#include "Source/System/BaseGameMode.h"

#include <algorithm>

namespace Source::Season {

namespace {
// This key sits in the same root as the season's compound, so a season id must never be the same
// text: StoreSaveData would then overwrite the compound with the string.
constexpr const char* ActiveSeasonIdTag = "activeSeasonId";
}

void SeasonPassSubsystem::Read(const Engine::JsonReader& fields) {
    WorldSubsystem::Read(fields);
    fields.ReadAsset("season", season);
    // The asset is required, so a configuration that leaves it out is reported here at load rather
    // than showing up later as a season that never becomes active.
    if (!season) {
        fields.Fail("season", "names the season asset");
    }
}

bool SeasonPassSubsystem::IsActive() const {
    return season && season->IsActive();
}

Engine::TimeSpan SeasonPassSubsystem::TimeUntilNext() const {
    // A running season reports a negative span, for example minus three hours, which max turns
    // into zero; a positive wait passes through unchanged.
    return season ? std::max(season->TimeUntilNext(), Engine::TimeSpan::Zero()) : Engine::TimeSpan::Zero();
}

bool SeasonPassSubsystem::HasGoldPass() const {
    return season && season->GoldPass().IsActive();
}

bool SeasonPassSubsystem::SeasonHasGoldPass() const {
    return season && std::any_of(season->SeasonLevels().begin(), season->SeasonLevels().end(),
                                 [](const Level& level) { return level.goldReward != nullptr; });
}

void SeasonPassSubsystem::ActivateGoldPass() {
    if (season) {
        // The end date is taken at the moment of the call, so the season's dates must already be
        // set when the pass is activated.
        season->GoldPass().Activate(season->EndDate());
    }
}

bool SeasonPassSubsystem::IsExpired() const {
    return season && season->IsExpired();
}

bool SeasonPassSubsystem::AreUnclaimedRewardsAvailable() const {
    return season && season->AreUnclaimedRewardsAvailable();
}

System::BaseGameMode* SeasonPassSubsystem::GameMode() const {
    if (gameMode) {
        return gameMode.TryGet();
    }
    // With no stored reference the mode is looked up through the world on each call and not kept,
    // since this method is const. The result may still be null.
    const Engine::Ref<Ovreline::Core::World> world = GetWorld();
    return world ? world->GetGameMode<System::BaseGameMode>().TryGet() : nullptr;
}

void SeasonPassSubsystem::ResetSeasonData() {
    if (!season) {
        return;
    }
    // The handler's balance goes to zero as well, or the old points would carry over into the new
    // season. If no game mode is found, the season still moves on.
    if (System::BaseGameMode* mode = GameMode()) {
        mode->GetEconomyHandler().SetResource(0, Tools::CurrencyType::Seasonal);
    }
    season->ResetData();
    SeasonResetEvent().Call();
}

void SeasonPassSubsystem::ClearUnclaimedSeason(Saves::Data::ISaveData& saveData) {
    if (!season || !season->IsExpired() || season->AreUnclaimedRewardsAvailable()) {
        Engine::Log::Warning("Attempt of deleting active season data was prevented. Someone assumed this was "
                             "unclaimed previous season.");
        return;
    }
    Engine::Log::Info("Deleting previously saved, unclaimed season");
    const std::shared_ptr<Engine::NbtCompound> root = saveData.SeasonPassData();
    // The old compound and id are removed while the season still answers for them; the store at
    // the end then writes the new dates and empty claims under the same names.
    root->Remove(season->Id());
    root->Remove(ActiveSeasonIdTag);
    ResetSeasonData();
    StoreSaveData(saveData);
}

void SeasonPassSubsystem::RestoreSaveData(const Saves::Data::ISaveData& saveData) {
    if (const Engine::Ref<Ovreline::Core::World> world = GetWorld()) {
        gameMode = world->GetGameMode<System::BaseGameMode>();
    }
    if (!season) {
        return;
    }
    const std::shared_ptr<Engine::NbtCompound> root = saveData.SeasonPassData();
    const std::optional<std::string> activeId = root ? root->GetString(ActiveSeasonIdTag) : std::nullopt;
    if (!activeId || activeId->empty()) {
        season->RestoreSaveData(nullptr);
    }
    // The stored id is not compared: a compound of another season is simply not read.
    season->RestoreSaveData(root ? root->Get<Engine::NbtCompound>(season->Id()) : nullptr);
}

void SeasonPassSubsystem::StoreSaveData(Saves::Data::ISaveData& saveData) {
    if (!season) {
        return;
    }
    const std::shared_ptr<Engine::NbtCompound> root = saveData.SeasonPassData();
    season->StoreSaveData(*root, GameMode());
    root->SetString(ActiveSeasonIdTag, season->Id());
}

void SeasonPassSubsystem::LateBeginPlay() {
    WorldSubsystem::LateBeginPlay();
    if (const Engine::Ref<Ovreline::Core::World> world = GetWorld()) {
        gameMode = world->GetGameMode<System::BaseGameMode>();
    }
    // Each world's copy holds its own subscription: the leaving world's teardown may come after the next world's
    // start, and must not end the season's points feed with it.
    System::UpdateResourceEvent::Unregister(*this, &SeasonPassSubsystem::OnResourceUpdate);
    // Unregistering first means a repeated late begin-play leaves one subscription, not two.
    System::UpdateResourceEvent::Register(*this, &SeasonPassSubsystem::OnResourceUpdate);
}

void SeasonPassSubsystem::OnResourceUpdate(const System::UpdateResourceEvent& hook) {
    if (season) {
        season->OnResourceUpdate(hook);
    }
}

void SeasonPassSubsystem::OnDestroyed() {
    WorldSubsystem::OnDestroyed();
    System::UpdateResourceEvent::Unregister(*this, &SeasonPassSubsystem::OnResourceUpdate);
}

} // namespace Source::Season
