#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Subsystems/WorldSubsystem.h"
#include "Source/Season/ISeasonPassSubsystem.h"
#include "Source/Season/SeasonData.h"

#include <memory>

namespace Source::System {
class BaseGameMode;
}

namespace Source::Season {

/// The world's season pass: owns the authored season (shared by every world), restores and stores it with the
/// game, feeds it the Seasonal total from its late begin-play until it goes, activates the gold pass and moves
/// the season on.
class SeasonPassSubsystem : public Ovreline::Core::Subsystems::WorldSubsystem, public ISeasonPassSubsystem {
public:
    /// Authored: "season", the season asset.
    std::shared_ptr<SeasonData> season;

    void Read(const Engine::JsonReader& fields) override;

    const std::shared_ptr<SeasonData>& Season() const { return season; }

    bool IsActive() const override;
    /// Zero once the season has started.
    Engine::TimeSpan TimeUntilNext() const override;
    bool HasGoldPass() const override;
    /// Whether any level carries a gold reward.
    bool SeasonHasGoldPass() const override;
    /// The gold pass ends with the season (the coming one, during the pause).
    void ActivateGoldPass() override;
    bool IsExpired() const override;
    bool AreUnclaimedRewardsAvailable() const override;
    /// No points, nothing claimed, no gold pass, the dates a pause after the old end; SeasonResetEvent. Nothing is
    /// written: the next store takes the new season.
    void ResetSeasonData() override;
    /// Drops an expired season with nothing left to claim from the save, moves on and stores the new one; a season
    /// still running, or with rewards still to claim, is kept (with a warning).
    void ClearUnclaimedSeason(Saves::Data::ISaveData& saveData);

    void RestoreSaveData(const Saves::Data::ISaveData& saveData) override;
    void StoreSaveData(Saves::Data::ISaveData& saveData) override;

    void LateBeginPlay() override;
    void OnDestroyed() override;

private:
    System::BaseGameMode* GameMode() const;
    void OnResourceUpdate(const System::UpdateResourceEvent& hook);

    Engine::Ref<System::BaseGameMode> gameMode;
};

} // namespace Source::Season
