#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/TimeSpan.h"
#include "Engine/Data/DataAsset.h"
#include "Engine/Data/Nbt/NbtCompound.h"
#include "Source/Season/GoldPass.h"
#include "Source/Season/Level.h"
#include "Source/Season/SeasonRewardInfo.h"
#include "Source/System/UpdateResourceEvent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Source::System {
class BaseGameMode;
}

namespace Source::Season {

/// A time-limited reward track, authored once (Content/Data/Season/SeasonData.json) and reused for every season:
/// only its dates, points, claims and gold pass change at run time. Seasons lie on a grid of whole periods from
/// `startDateTime`; the next season starts a pause after the last one ended. Times are the device's local clock.
class SeasonData : public Engine::DataAsset {
public:
    /// Names the season's save compound.
    std::string id;
    /// The first day of the grid: "startDateTime" as local "YYYY-MM-DDTHH:MM".
    Engine::DateTime startDateTime;
    std::int32_t durationInDays = 28;
    std::int32_t inBetweenTimeInHours = 24;
    std::vector<Level> seasonLevels;

    void Read(const Engine::JsonReader& fields) override;

    const std::string& Id() const { return id; }
    std::vector<Level>& SeasonLevels() { return seasonLevels; }
    const std::vector<Level>& SeasonLevels() const { return seasonLevels; }
    /// The last known Seasonal total.
    std::int32_t SeasonPointsEarned() const { return lastSavedSeasonPoints; }
    const Season::GoldPass& GoldPass() const { return goldPass; }
    Season::GoldPass& GoldPass() { return goldPass; }
    void SetGoldPass(const Season::GoldPass& pass) { goldPass = pass; }
    Engine::DateTime StartDate() const { return startDate; }
    Engine::DateTime EndDate() const { return endDate; }
    Engine::TimeSpan Duration() const { return duration; }

    bool HasStarted() const;
    bool IsExpired() const;
    bool IsActive() const;
    /// Zero unless active.
    Engine::TimeSpan TimeLeft() const;
    /// Negative once started.
    Engine::TimeSpan TimeUntilNext() const;

    /// Grants the reward (its panel on the season-pass screen when `showRewarding`), marks it claimed and has the
    /// save written. A reward claimed already, or one whose grant fails, stays as it was: false, with a warning.
    /// Publishes SeasonRewardGrantedEvent either way.
    bool GrantReward(const SeasonRewardInfo& rewardInfo, System::BaseGameMode* gameMode, bool showRewarding);
    bool RewardIsClaimed(const SeasonRewardInfo& rewardInfo) const;
    void MarkClaimed(const SeasonRewardInfo& rewardInfo);
    /// Level by level, the free reward before the gold one.
    std::vector<SeasonRewardInfo> GetUnclaimedRewards() const;
    /// Grants every unclaimed reward without display; those granted, in order.
    std::vector<SeasonRewardInfo> ClaimAllUnclaimedRewards(System::BaseGameMode* gameMode);
    bool AreUnclaimedRewardsAvailable() const;

    /// Without data the season takes its place in the grid with no points (the claim flags stay as they are).
    void RestoreSaveData(const std::shared_ptr<Engine::NbtCompound>& data);
    /// Puts the compound named by `id` into `root`, in place of any earlier one.
    void StoreSaveData(Engine::NbtCompound& root, const System::BaseGameMode* gameMode) const;
    /// The next season: a pause after this one's end, no points, nothing claimed, no gold pass.
    void ResetData();
    void SetTimes(Engine::DateTime startTime);
    /// The start of the grid's period that holds today (the grid's start before it begins).
    Engine::DateTime GetCalculatedStartDate() const;
    /// Either date as given, nothing recomputed.
    void SetSeasonTime(std::optional<Engine::DateTime> startTime, std::optional<Engine::DateTime> endTime);

    /// A local date and time laid out as `layout` says, in invariant digits: "yyyy", "MM", "dd", "HH" and "mm"
    /// stand for their numbers, every other character for itself. None for any other text or a date that does not
    /// exist.
    static std::optional<Engine::DateTime> ParseLocalDate(std::string_view text, std::string_view layout);

    /// Follows the Seasonal total; the world's season pass feeds it.
    void OnResourceUpdate(const System::UpdateResourceEvent& hook);

private:
    const Level* LevelOf(const SeasonRewardInfo& rewardInfo) const;
    void RestoreRewardData(const Engine::NbtCompound& data);

    std::int32_t lastSavedSeasonPoints = 0;
    Engine::TimeSpan inBetweenTime;
    Engine::DateTime startDate;
    Engine::DateTime endDate;
    Season::GoldPass goldPass;
    Engine::TimeSpan duration;
};

} // namespace Source::Season
