/*
 * Checks a season under a frozen device clock: where its dates fall, what a restore accepts, which
 * rewards can be claimed and what a grant leaves behind. The clock has to be frozen before
 * MakeSeason runs, because that helper ends with a restore from null which places the season for
 * the current time. Most tests use a grid from 1 March 2026 with 30-day periods and a 24-hour
 * pause, seen on 15 May, so the season runs from 30 April to 30 May. Points arrive as resource
 * events, while claim flags are written straight into the levels.
 */
#include "Engine/Data/Nbt/NbtList.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Data/SaveTags.h"
#include "Source/Season/GoldPassActivatedEvent.h"
#include "Source/Season/SeasonEvents.h"
#include "Source/Season/SeasonPassSubsystem.h"
#include "tests/Source/Season/SeasonFixtures.h"
#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::DateTime;
using Engine::TimeSpan;
using Source::Season::RewardStatus;
using Source::Season::SeasonData;
using Source::Season::SeasonRewardInfo;
using Source::System::ResourceUpdateActionType;
using Source::System::UpdateResourceEvent;
using Source::Tools::CurrencyType;
using Tests::Local;

// Goes through the season's own event handler, as a currency change would. The Set action makes
// `points` the new total, so a second call replaces the first instead of adding to it.
void SetPoints(SeasonData& season, int points) {
    season.OnResourceUpdate(UpdateResourceEvent(points, CurrencyType::Seasonal, ResourceUpdateActionType::Set, false));
}

// Listens for grant events for as long as the object lives; the destructor unregisters the handler
// so that later tests do not feed the list.
struct Recorded {
    Recorded() { Source::Season::SeasonRewardGrantedEvent::Register(&Recorded::On); }
    ~Recorded() { Source::Season::SeasonRewardGrantedEvent::Unregister(&Recorded::On); }
    static void On(const Source::Season::SeasonRewardGrantedEvent& event) { results().push_back(event.Success); }
    // The list is a function static because the handler is a static function. It outlives each
    // Recorded, so a test has to clear it before counting.
    static std::vector<bool>& results() {
        static std::vector<bool> held;
        return held;
    }
};

// The start is the grid start plus the whole periods gone by: 75 days / 30 = 2, so 1 March + 60
// days = 30 April. The pause does not widen the grid; 31-day steps would give 2 May. Before the
// grid the start stays at its first day and is not moved back by a period, whether the clock is 50
// or 9 days early.
TEST(SeasonDates, FollowTheGridThePauseAndTheStoredStart) {
    struct Case {
        const char* name;
        DateTime gridStart, now;
        DateTime start, end;
        bool active;
    } cases[] = {
        {"75 days into 30-day periods", Local(2026, 3, 1), Local(2026, 5, 15), Local(2026, 4, 30), Local(2026, 5, 30),
         true},
        {"before the grid, by more than a period", Local(2026, 3, 1), Local(2026, 1, 10), Local(2026, 3, 1),
         Local(2026, 3, 31), false},
        {"before the grid, within a period", Local(2026, 3, 1), Local(2026, 2, 20), Local(2026, 3, 1),
         Local(2026, 3, 31), false},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that its destructor resets the clock before the next case
        // freezes it again.
        Tests::FrozenClock clock(c.now);
        const auto season = Tests::MakeSeason(c.gridStart, 30, 24);
        EXPECT_EQ(season->StartDate(), c.start) << c.name;
        EXPECT_EQ(season->EndDate(), c.end) << c.name;
        EXPECT_EQ(season->IsActive(), c.active) << c.name;
        EXPECT_EQ(season->HasStarted(), c.active) << c.name << ": pending until its start";
        // Pending seasons count down to their own start, for example 50 days from 10 January to 1
        // March.
        if (!c.active) {
            EXPECT_EQ(season->TimeUntilNext(), c.start - c.now) << c.name;
        }
    }

    Tests::FrozenClock clock(Local(2026, 5, 15));
    const auto season = Tests::MakeSeason(Local(2026, 3, 1), 30, 24);
    Engine::NbtCompound root;
    season->StoreSaveData(root, nullptr);
    auto stored = root.Get<Engine::NbtCompound>("SeasonT");
    // 2 May is on neither grid: the old one gives 30 April, and the new one, in steps of 20 days
    // from 1 January, gives 1 May. If the date comes back, it was read from the compound and not
    // computed.
    Source::Saves::Data::SaveTags::SetDateTag(*stored, "startDate", Local(2026, 5, 2));
    season->startDateTime = Local(2026, 1, 1); // the grid changed since
    season->durationInDays = 20;
    season->RestoreSaveData(stored);
    EXPECT_EQ(season->StartDate(), Local(2026, 5, 2)) << "the stored start stays";
    EXPECT_EQ(season->EndDate(), Local(2026, 5, 22)) << "its end follows the configured duration";
}

TEST(SeasonDates, AResetStartsAPauseAfterTheEndWithNothingHeld) {
    Tests::FrozenClock clock(Local(2026, 5, 15));
    const auto season = Tests::MakeSeason(Local(2026, 3, 1), 30, 24);
    // 30 points reach all three levels, so the Locked status expected after the reset shows that
    // the points are gone.
    SetPoints(*season, 30);
    season->SeasonLevels()[0].saveStatus = {true, true};
    season->GoldPass().Activate(season->EndDate());
    // The next start is counted from the old end and not from the clock, which still stands in
    // mid-season: 30 May + 24 hours = 31 May, then 30 days to 30 June.
    season->ResetData();
    EXPECT_EQ(season->StartDate(), Local(2026, 5, 31));
    EXPECT_EQ(season->EndDate(), Local(2026, 6, 30));
    EXPECT_EQ(season->SeasonPointsEarned(), 0);
    EXPECT_FALSE(season->GoldPass().IsActive());
    for (const auto& level : season->SeasonLevels()) {
        EXPECT_EQ(level.GetFreeRewardStatus(*season), RewardStatus::Locked);
        EXPECT_FALSE(level.saveStatus.isFreeRewardClaimed || level.saveStatus.isGoldRewardClaimed);
    }
    // Moves the clock that is already frozen. A second FrozenClock would reset it when destroyed,
    // while the first is still in use.
    Tests::FrozenClock::Set(Local(2026, 5, 30, 12));
    EXPECT_FALSE(season->HasStarted()) << "in the pause";
    EXPECT_EQ(season->TimeUntilNext(), TimeSpan(12, 0, 0));
}

TEST(SeasonDates, AGoldPassBoughtOnTheLastDayEndsWithTheSeason) {
    // Four hours before the season ends. The pass takes its end from the season and gets no
    // minimum duration of its own.
    Tests::FrozenClock clock(Local(2026, 5, 29, 20));
    const auto season = Tests::MakeSeason(Local(2026, 3, 1), 30, 24);
    SetPoints(*season, 10);
    season->GoldPass().Activate(season->EndDate());
    EXPECT_TRUE(season->GoldPass().IsActive());
    EXPECT_EQ(season->SeasonLevels()[0].GetGoldRewardStatus(*season), RewardStatus::Unclaimed);
    Tests::FrozenClock::Set(Local(2026, 5, 30));
    EXPECT_TRUE(season->GoldPass().IsActive()) << "to the season's end, inclusive";
    // One second past the end is enough to close the pass, which pins the boundary from the other
    // side.
    Tests::FrozenClock::Set(Local(2026, 5, 30) + TimeSpan(0, 0, 1));
    EXPECT_FALSE(season->GoldPass().IsActive());
    // The gold reward depends on the pass as well as on points, so it locks again. The free one
    // depends on points alone and stays claimable after the end.
    EXPECT_EQ(season->SeasonLevels()[0].GetGoldRewardStatus(*season), RewardStatus::Locked);
    EXPECT_EQ(season->SeasonLevels()[0].GetFreeRewardStatus(*season), RewardStatus::Unclaimed);
}

TEST(SeasonRestore, ReadsOnlyItsOwnCompoundAndKeepsFlagsOnAMismatch) {
    Tests::FrozenClock clock(Local(2026, 5, 15));
    auto subsystem = Engine::Object::Create<Source::Season::SeasonPassSubsystem>();
    subsystem->season = Tests::MakeSeason(Local(2026, 3, 1), 30, 24);
    // An alias to the season the subsystem holds, so restores made through the subsystem show up
    // here.
    SeasonData& season = *subsystem->season;

    // Builds a save view holding one season compound filed under `id`, with points and a start of
    // 1 May, a day off the grid's 30 April. It leaves "activeSeasonId" unset; a case that needs it
    // adds it.
    const auto saved = [&](const std::string& id, int points) {
        auto view = std::make_unique<Source::Saves::Data::SaveDataV4>();
        auto compound = std::make_shared<Engine::NbtCompound>(id);
        compound->SetInt("seasonPoints", points);
        Source::Saves::Data::SaveTags::SetDateTag(*compound, "startDate", Local(2026, 5, 1));
        view->SeasonPassData()->Set(compound);
        return view;
    };
    {
        auto view = saved("SeasonT", 25);
        subsystem->RestoreSaveData(*view);
        EXPECT_EQ(season.SeasonPointsEarned(), 25) << "no \"activeSeasonId\": the season's compound is still read";
        EXPECT_EQ(season.StartDate(), Local(2026, 5, 1));
    }
    {
        auto view = saved("Season0", 77);
        view->SeasonPassData()->SetString("activeSeasonId", "Season0");
        subsystem->RestoreSaveData(*view);
        // The season held 25 points and a start of 1 May from the block above. Both fall back to
        // their defaults, so a restore that finds no compound for this id does not keep earlier
        // values.
        EXPECT_EQ(season.SeasonPointsEarned(), 0) << "a foreign compound is not read";
        EXPECT_EQ(season.StartDate(), Local(2026, 4, 30)) << "the grid's period";
    }

    struct Case {
        const char* name;
        std::shared_ptr<Engine::NbtList> rewardData;
        const char* error;
    };
    // The element type is right here, so the length alone (4 against 3 levels) is the mismatch.
    auto tooLong = std::make_shared<Engine::NbtList>("rewardData", Engine::NbtTagType::Compound);
    for (int i = 0; i < 4; ++i) {
        tooLong->Add(std::make_shared<Engine::NbtCompound>());
    }
    // One element also differs from the expected 3, yet the error to be reported is the one about
    // the type.
    auto ints = std::make_shared<Engine::NbtList>("rewardData", Engine::NbtTagType::Int);
    ints->Add(std::make_shared<Engine::NbtInt>("", 1));
    for (const Case& c : {Case{"too long", tooLong, "Save Data mismatch. Expected 3 elements. We got 4"},
                          Case{"ints", ints, "Save Data mismatch. Expected compound list. We got Int"}}) {
        // Set again for each case, so a flag that survives comes from this pass and not from the
        // one before.
        season.SeasonLevels()[1].saveStatus = {true, false};
        auto compound = std::make_shared<Engine::NbtCompound>("SeasonT");
        compound->Add(c.rewardData);
        // A fresh capture per case keeps the first case's error from satisfying the second.
        Tests::LogCapture log;
        season.RestoreSaveData(compound);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error)) << c.name;
        EXPECT_TRUE(season.SeasonLevels()[1].saveStatus.isFreeRewardClaimed) << c.name << ": flags kept";
    }
}

TEST(SeasonRestore, StoresWhatItRestores) {
    Tests::FrozenClock clock(Local(2026, 5, 15));
    auto subsystem = Engine::Object::Create<Source::Season::SeasonPassSubsystem>();
    subsystem->season = Tests::MakeSeason(Local(2026, 3, 1), 30, 24);
    SeasonData& season = *subsystem->season;
    SetPoints(season, 15);
    season.SeasonLevels()[0].saveStatus = {true, false};
    // With 15 points the third level (30) is not reached, but its flag has to survive too: flags
    // are stored as they are, without a check against the points.
    season.SeasonLevels()[2].saveStatus = {false, true};
    season.GoldPass().Activate(season.EndDate());
    Source::Saves::Data::SaveDataV4 view;
    view.SeasonPassData()->Set(std::make_shared<Engine::NbtCompound>("Season0"));
    subsystem->StoreSaveData(view);
    EXPECT_EQ(view.SeasonPassData()->GetString("activeSeasonId"), "SeasonT");
    EXPECT_TRUE(view.SeasonPassData()->Contains("Season0")) << "other seasons are left in place";

    // Wipes points, pass and flags and moves the start to 31 May, so the values checked below can
    // come from nowhere but the view.
    season.ResetData();
    subsystem->RestoreSaveData(view);
    EXPECT_EQ(season.SeasonPointsEarned(), 15);
    EXPECT_EQ(season.StartDate(), Local(2026, 4, 30));
    EXPECT_EQ(season.GoldPass().EndDate(), Local(2026, 5, 30));
    EXPECT_TRUE(season.SeasonLevels()[0].saveStatus.isFreeRewardClaimed);
    EXPECT_FALSE(season.SeasonLevels()[0].saveStatus.isGoldRewardClaimed);
    EXPECT_TRUE(season.SeasonLevels()[2].saveStatus.isGoldRewardClaimed);
}

TEST(SeasonRewards, StatusFollowsPointsThePassAndClaims) {
    Tests::FrozenClock clock(Local(2026, 5, 15));
    const auto season = Tests::MakeSeason(Local(2026, 3, 1), 30, 24);
    SetPoints(*season, 20);
    season->SeasonLevels()[0].saveStatus.isFreeRewardClaimed = true;
    const auto& levels = season->SeasonLevels();
    struct Case {
        const char* name;
        bool pass;
        int level;
        bool gold;
        RewardStatus status;
    } cases[] = {
        {"free, claimed", false, 0, false, RewardStatus::Claimed},
        {"free, reached", false, 1, false, RewardStatus::Unclaimed},
        {"free, short of points", false, 2, false, RewardStatus::Locked},
        {"gold, no pass", false, 1, true, RewardStatus::Locked},
        {"gold, pass", true, 1, true, RewardStatus::Unclaimed},
        {"gold, pass, short of points", true, 2, true, RewardStatus::Locked},
    };
    for (const Case& c : cases) {
        // Each case sets the pass afresh. A default DateTime as the end leaves the pass inactive,
        // so the order of the cases does not matter.
        season->GoldPass().Activate(c.pass ? season->EndDate() : DateTime());
        const auto& level = levels[static_cast<std::size_t>(c.level)];
        EXPECT_EQ(c.gold ? level.GetGoldRewardStatus(*season) : level.GetFreeRewardStatus(*season), c.status) << c.name;
    }
    season->GoldPass().Activate(season->EndDate());
    // With 20 points and an active pass, levels 0 and 1 are reached and level 2 (30) is not. The
    // free reward of level 0 is already claimed, which leaves three. They come by level, the free
    // one before the gold one.
    const auto unclaimed = season->GetUnclaimedRewards();
    ASSERT_EQ(unclaimed.size(), 3u);
    EXPECT_EQ(unclaimed[0], (SeasonRewardInfo{0, levels[0].goldReward}));
    EXPECT_EQ(unclaimed[1], (SeasonRewardInfo{1, levels[1].freeReward}));
    EXPECT_EQ(unclaimed[2], (SeasonRewardInfo{1, levels[1].goldReward}));
}

TEST(SeasonRewards, AGrantIsClaimedOnceAndAFailedOneStaysClaimable) {
    Tests::FrozenClock clock(Local(2026, 5, 15));
    const auto season = Tests::MakeSeason(Local(2026, 3, 1), 30, 24);
    SetPoints(*season, 20);
    Recorded recorded;
    Recorded::results().clear();
    // The cast holds because MakeSeason puts a CountingReward into each slot.
    auto& reward = static_cast<Tests::CountingReward&>(*season->SeasonLevels()[0].freeReward);
    const SeasonRewardInfo info{0, season->SeasonLevels()[0].freeReward};

    Tests::LogCapture log;
    EXPECT_TRUE(season->GrantReward(info, nullptr, true));
    EXPECT_FALSE(season->GrantReward(info, nullptr, true));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Attempt to double-grant a reward: SeasonRewardInfo"));
    // The second attempt is turned away before it reaches the reward; the claimed flag alone would
    // not show that.
    EXPECT_EQ(reward.granted, 1);

    auto& refusing = static_cast<Tests::CountingReward&>(*season->SeasonLevels()[1].freeReward);
    // Makes both CanGrant and GrantReward of this reward answer false.
    refusing.grants = false;
    const SeasonRewardInfo refused{1, season->SeasonLevels()[1].freeReward};
    EXPECT_FALSE(season->GrantReward(refused, nullptr, true));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Granting Season reward failed"));
    EXPECT_EQ(season->SeasonLevels()[1].GetFreeRewardStatus(*season), RewardStatus::Unclaimed) << "still claimable";
    // Each attempt raises one event, the refused double grant included: granted, double, failed.
    EXPECT_EQ(Recorded::results(), (std::vector<bool>{true, false, false}));

    refusing.grants = true;
    // The first free reward is claimed, the gold ones are locked without a pass and level 2 lacks
    // points, so the reward that failed before is the one left to claim.
    EXPECT_EQ(season->ClaimAllUnclaimedRewards(nullptr), std::vector<SeasonRewardInfo>{refused});
    EXPECT_FALSE(season->AreUnclaimedRewardsAvailable());
}

} // namespace
