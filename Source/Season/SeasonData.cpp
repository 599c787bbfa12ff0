/*
 * Runs one season: its schedule, its levels, its gold pass and the points last seen. Read takes
 * the configuration and derives a first schedule from the clock; RestoreSaveData then puts saved
 * dates, pass, points and claim flags over it. Levels ask this object for points and pass when
 * they work out a reward's status. Claims go through GrantReward, which pays out first, then marks
 * the level's flag and asks the game mode to save. ResetData clears the progress and moves the
 * schedule to the next season.
 */
#include "Source/Season/SeasonData.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Nbt/NbtList.h"
#include "Source/Purchasing/VornProduct.h"
#include "Source/Saves/Data/SaveTags.h"
#include "Source/Season/SeasonEvents.h"
#include "Source/System/BaseGameMode.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>

namespace Source::Season {

namespace {

constexpr const char* RewardInfoName = "SeasonRewardInfo";

} // namespace

void SeasonData::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.Require("id", id);
    if (id.empty()) {
        fields.Fail("id", "names the season's save compound and may not be empty");
    }
    std::string start;
    fields.Require("startDateTime", start);
    const auto parsed = ParseLocalDate(start, "yyyy-MM-ddTHH:mm");
    if (!parsed) {
        fields.Fail("startDateTime", "expected a local date and time as YYYY-MM-DDTHH:MM");
    }
    startDateTime = *parsed;
    fields.Require("durationInDays", durationInDays);
    if (durationInDays < 1) {
        fields.Fail("durationInDays", "a season lasts 1 day or more");
    }
    fields.Read("inBetweenTimeInHours", inBetweenTimeInHours);
    if (inBetweenTimeInHours < 0) {
        fields.Fail("inBetweenTimeInHours", "hours are 0 or more");
    }
    // Cleared first, so that reading the asset again replaces the levels instead of appending to
    // them.
    seasonLevels.clear();
    fields.ReadObjects("seasonLevels",
                       [this](const Engine::JsonReader& item, std::size_t) { seasonLevels.emplace_back().Read(item); });
    // Both spans must be set before SetTimes: the calculated start multiplies by duration, and the
    // end date adds it.
    duration = Engine::TimeSpan(durationInDays, 0, 0, 0);
    inBetweenTime = Engine::TimeSpan(inBetweenTimeInHours, 0, 0);
    SetTimes(GetCalculatedStartDate());
}

// Walks text and layout in step. A run of one layout letter marks a number of that width, and
// other characters must match exactly: "MM" over "03" sets month to 3, then "-" must meet "-".
std::optional<Engine::DateTime> SeasonData::ParseLocalDate(std::string_view text, std::string_view layout) {
    // Equal lengths make every offset found in the layout valid in the text too, so the indexing
    // below stays in bounds.
    if (text.size() != layout.size()) {
        return std::nullopt;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    for (std::size_t i = 0; i < layout.size();) {
        int* field = layout[i] == 'y'   ? &year
                     : layout[i] == 'M' ? &month
                     : layout[i] == 'd' ? &day
                     : layout[i] == 'H' ? &hour
                     : layout[i] == 'm' ? &minute
                                        : nullptr;
        if (field == nullptr) {
            if (text[i] != layout[i]) {
                return std::nullopt;
            }
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < layout.size() && layout[end] == layout[i]) {
            ++end;
        }
        const char* first = text.data() + i;
        const char* last = text.data() + end;
        const auto [stop, error] = std::from_chars(first, last, *field);
        // from_chars stops without an error at the first non-digit, so "3x" would pass as 3 if the
        // end of the run were not checked as well.
        if (error != std::errc() || stop != last) {
            return std::nullopt;
        }
        i = end;
    }
    try {
        // Well-formed digits can still name no date; the EngineError becomes nullopt, so Read
        // reports it against the field like any other bad text.
        return Engine::DateTime(year, month, day, hour, minute, 0, Engine::DateTimeKind::Local);
    } catch (const Engine::EngineError&) {
        return std::nullopt;
    }
}

bool SeasonData::HasStarted() const {
    return startDate <= Engine::DateTime::Now();
}

bool SeasonData::IsExpired() const {
    return endDate < Engine::DateTime::Now();
}

bool SeasonData::IsActive() const {
    // One clock reading serves both bounds, and both are inclusive: at exactly endDate the season
    // is active and not yet expired.
    const Engine::DateTime now = Engine::DateTime::Now();
    return startDate <= now && now <= endDate;
}

Engine::TimeSpan SeasonData::TimeLeft() const {
    return IsActive() ? endDate - Engine::DateTime::Now() : Engine::TimeSpan::Zero();
}

Engine::TimeSpan SeasonData::TimeUntilNext() const {
    // Not clamped: the result is negative once startDate has passed.
    return startDate - Engine::DateTime::Now();
}

const Level* SeasonData::LevelOf(const SeasonRewardInfo& rewardInfo) const {
    if (rewardInfo.index < 0 || static_cast<std::size_t>(rewardInfo.index) >= seasonLevels.size()) {
        return nullptr;
    }
    // Points into seasonLevels, so the result goes stale when Read refills that vector.
    return &seasonLevels[static_cast<std::size_t>(rewardInfo.index)];
}

bool SeasonData::RewardIsClaimed(const SeasonRewardInfo& rewardInfo) const {
    const Level* level = LevelOf(rewardInfo);
    return level != nullptr && level->IsClaimed(rewardInfo.reward.get());
}

void SeasonData::MarkClaimed(const SeasonRewardInfo& rewardInfo) {
    const bool known = LevelOf(rewardInfo) != nullptr;
    // The short circuit keeps a bad index from reaching the vector. LevelOf returns a const level,
    // hence the second lookup for the change.
    if (!known || !seasonLevels[static_cast<std::size_t>(rewardInfo.index)].TryClaim(rewardInfo.reward.get())) {
        Engine::Log::Warning(fmt::format("Could not claim reward {}. Not in List", RewardInfoName));
    }
}

// Each return follows one SeasonRewardGrantedEvent carrying the same result. Exceptions other than
// VornRewardingException pass through to the caller with nothing marked and no event sent.
bool SeasonData::GrantReward(const SeasonRewardInfo& rewardInfo, System::BaseGameMode* gameMode, bool showRewarding) {
    if (RewardIsClaimed(rewardInfo)) {
        Engine::Log::Warning(fmt::format("Attempt to double-grant a reward: {}", RewardInfoName));
        SeasonRewardGrantedEvent(false).Call();
        return false;
    }
    bool granted = false;
    try {
        // A null reward counts as not granted and takes the failure path below.
        granted = rewardInfo.reward != nullptr &&
                  rewardInfo.reward->GrantReward(gameMode, Ui::MainMenu::MainMenuState::SeasonPass, showRewarding);
    } catch (const Purchasing::VornRewardingException& error) {
        Engine::Log::Info(
            fmt::format("Granting Season reward failed. \n{}\n{}", error.what(), Engine::CurrentStackTrace()));
        SeasonRewardGrantedEvent(false).Call();
        return false;
    }
    // A grant that says no gave nothing: marking it claimed would lose the reward for good.
    if (!granted) {
        Engine::Log::Warning("Granting Season reward failed");
        SeasonRewardGrantedEvent(false).Call();
        return false;
    }
    // The order matters: with the flag set first, a save made at once already holds the claim, and
    // event subscribers find the reward claimed.
    MarkClaimed(rewardInfo);
    if (gameMode != nullptr) {
        gameMode->SaveAfterGrant();
    }
    SeasonRewardGrantedEvent(true).Call();
    return true;
}

std::vector<SeasonRewardInfo> SeasonData::GetUnclaimedRewards() const {
    std::vector<SeasonRewardInfo> unclaimed;
    for (std::size_t i = 0; i < seasonLevels.size(); ++i) {
        const Level& level = seasonLevels[i];
        // The null test is needed because GetStatusForReward calls a missing reward Unclaimed once
        // the points suffice. A level can add two entries, free before gold, and the index leads
        // MarkClaimed back to the level.
        if (level.freeReward && level.GetFreeRewardStatus(*this) == RewardStatus::Unclaimed) {
            unclaimed.push_back({static_cast<int>(i), level.freeReward});
        }
        if (level.goldReward && level.GetGoldRewardStatus(*this) == RewardStatus::Unclaimed) {
            unclaimed.push_back({static_cast<int>(i), level.goldReward});
        }
    }
    return unclaimed;
}

std::vector<SeasonRewardInfo> SeasonData::ClaimAllUnclaimedRewards(System::BaseGameMode* gameMode) {
    std::vector<SeasonRewardInfo> granted;
    // The list is complete before the first grant, so flags changed by claiming do not disturb the
    // loop. A reward that fails is left out of the result, and the loop goes on with the next.
    for (const SeasonRewardInfo& info : GetUnclaimedRewards()) {
        if (GrantReward(info, gameMode, false)) {
            granted.push_back(info);
        }
    }
    return granted;
}

bool SeasonData::AreUnclaimedRewardsAvailable() const {
    // Same condition as in GetUnclaimedRewards, but it stops at the first hit; change both
    // together, or the hint and the list will disagree.
    return std::any_of(seasonLevels.begin(), seasonLevels.end(), [this](const Level& level) {
        return (level.freeReward && level.GetFreeRewardStatus(*this) == RewardStatus::Unclaimed) ||
               (level.goldReward && level.GetGoldRewardStatus(*this) == RewardStatus::Unclaimed);
    });
}

void SeasonData::RestoreSaveData(const std::shared_ptr<Engine::NbtCompound>& data) {
    goldPass = Season::GoldPass();
    duration = Engine::TimeSpan(durationInDays, 0, 0, 0);
    inBetweenTime = Engine::TimeSpan(inBetweenTimeInHours, 0, 0);
    if (!data) {
        lastSavedSeasonPoints = 0;
        SetTimes(GetCalculatedStartDate());
        return;
    }
    const auto storedStart = data->GetValue<Engine::NbtLong>("startDate");
    // A stored start wins over the calculated one, so a season moved on by ResetData keeps its
    // schedule. The end is not stored but derived again, so a changed durationInDays also moves
    // the end of a saved season.
    SetTimes(storedStart ? Engine::DateTime::FromBinary(*storedStart) : GetCalculatedStartDate());
    goldPass.RestoreSaveData(data->Get<Engine::NbtCompound>("goldPass"));
    lastSavedSeasonPoints = data->GetInt("seasonPoints");
    RestoreRewardData(*data);
}

void SeasonData::RestoreRewardData(const Engine::NbtCompound& data) {
    const auto rewardData = data.Get<Engine::NbtList>("rewardData");
    if (!rewardData) {
        return;
    }
    // An empty list passes whatever its element type, since it has nothing to restore.
    if (rewardData->Count() > 0 && rewardData->ElementType() != Engine::NbtTagType::Compound) {
        Engine::Log::Error(fmt::format("Save Data mismatch. Expected compound list. We got {}",
                                       Engine::ToString(rewardData->ElementType())));
        return;
    }
    // Entries match levels by position, so reordering configured levels moves the claims. With 10
    // levels, 8 entries restore the first 8 and leave the other flags as they are; 11 entries
    // restore nothing.
    if (rewardData->Count() > seasonLevels.size()) {
        Engine::Log::Error(fmt::format("Save Data mismatch. Expected {} elements. We got {}", seasonLevels.size(),
                                       rewardData->Count()));
        return;
    }
    for (std::size_t i = 0; i < rewardData->Count(); ++i) {
        seasonLevels[i].RestoreSaveData(*rewardData->Get<Engine::NbtCompound>(i));
    }
}

void SeasonData::StoreSaveData(Engine::NbtCompound& root, const System::BaseGameMode* gameMode) const {
    auto compound = std::make_shared<Engine::NbtCompound>(id);
    auto rewardData = std::make_shared<Engine::NbtList>("rewardData", Engine::NbtTagType::Compound);
    for (const Level& level : seasonLevels) {
        rewardData->Add(level.GetSaveData());
    }
    compound->Add(std::move(rewardData));
    Saves::Data::SaveTags::SetDateTag(*compound, "startDate", startDate);
    compound->Add(goldPass.StoreSaveData());
    // The live balance is written when there is a game mode; otherwise the amount last restored or
    // reported to OnResourceUpdate.
    compound->SetInt("seasonPoints", gameMode != nullptr
                                         ? gameMode->GetEconomyHandler().GetAmount(Tools::CurrencyType::Seasonal)
                                         : lastSavedSeasonPoints);
    root.Set(std::move(compound));
}

void SeasonData::ResetData() {
    goldPass = Season::GoldPass();
    lastSavedSeasonPoints = 0;
    for (Level& level : seasonLevels) {
        level.DisclaimRewards();
    }
    // Counts from the old endDate, not from now: with 30 days and a 48-hour gap, a season begun on
    // day 0 is followed by one on day 32.
    SetTimes(endDate + inBetweenTime);
}

void SeasonData::SetTimes(Engine::DateTime startTime) {
    startDate = startTime;
    endDate = startTime + duration;
}

Engine::DateTime SeasonData::GetCalculatedStartDate() const {
    const std::int64_t days = (Engine::DateTime::Now() - startDateTime).Ticks() / Engine::TimeSpan::TicksPerDay;
    // Whole periods since the grid began: 75 days in, with 30-day seasons, 75 / 30 gives 2, so the
    // start is 60 days after startDateTime. The test keeps a zero duration from dividing.
    std::int64_t periods = durationInDays > 0 ? days / durationInDays : 0;
    // Before the grid begins there is no earlier season: the first one waits at the grid's start.
    periods = std::max<std::int64_t>(periods, 0);
    return startDateTime + Engine::TimeSpan(periods * duration.Ticks());
}

// Replaces only the bounds given. Unlike SetTimes it does not recompute the end, so moving one
// bound alone changes the season's length.
void SeasonData::SetSeasonTime(std::optional<Engine::DateTime> startTime, std::optional<Engine::DateTime> endTime) {
    if (startTime) {
        startDate = *startTime;
    }
    if (endTime) {
        endDate = *endTime;
    }
}

void SeasonData::OnResourceUpdate(const System::UpdateResourceEvent& hook) {
    // Other currencies are ignored; this keeps the fallback amount for StoreSaveData current.
    if (hook.Type() == Tools::CurrencyType::Seasonal) {
        lastSavedSeasonPoints = hook.ResourceAmount();
    }
}

} // namespace Source::Season
