/*
 * Checks how the daily gift picks a city, stores the pick in the save view, and replaces it once
 * the period has run out on the clock. The fixture builds a small map with an active city and
 * counts the pick events; a test fills the view, calls Start, then ticks, since Start takes up the
 * saved state and a due pick is made by the tick. Time moves only when a test advances the clock,
 * so repeated ticks happen at the same moment.
 */
#include "Source/DailyReward/DailyRewardSubSystem.h"

#include "Engine/Core/Random.h"
#include "Engine/Device/Clock.h"
#include "Source/DailyReward/DailyRewardEvents.h"
#include "Source/Saves/Data/SaveDataV3.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using Source::DailyReward::DailyRewardSubSystem;
using std::chrono::hours;

namespace {

/// A map of three cities with the player at "Home", a one-day period, a new game's view on a fixed clock.
class GiftFixture : public ::testing::Test {
protected:
    GiftFixture() {
        Engine::Clock::SetUtcOffsetForTests(std::chrono::seconds(0));
        Engine::Clock::SetNowForTests(std::chrono::sys_days{std::chrono::year{2026} / 4 / 1} + hours(8));
        // A fixed seed makes the random picks the same on each run.
        Engine::Random::Seed(5);
        for (const char* id : {"Home", "North", "South"}) {
            auto city = Engine::Object::Create<Source::Data::CityData>();
            city->cityId = id;
            map->allCities.push_back(city);
        }
        maps->maps = {map};
        maps->SetActiveMap(Engine::Ref<Source::Data::MapData>(map));
        maps->SetActiveCity(Engine::Ref<Source::Data::CityData>(map->allCities[0]));
        // One day in seconds; the period test reaches it as 23 h + 1 h.
        gift->resetTimeInSeconds = 86400;
        Source::DailyReward::DailyRewardCityGeneratedEvent::Register(*this, &GiftFixture::OnPicked);
    }
    ~GiftFixture() override {
        Source::DailyReward::DailyRewardCityGeneratedEvent::Unregister(*this, &GiftFixture::OnPicked);
        Engine::Clock::ResetForTests();
    }
    void OnPicked(const Source::DailyReward::DailyRewardCityGeneratedEvent&) { ++picks; }
    // The frame time is a token value: the period is measured on the clock, so a single tick after
    // a 23 h jump sees all of it.
    void Tick() { gift->ProcessTick(0.016f, Ovreline::Ticking::TickGroup::Tick); }
    // An empty string stands for no city, which lets a test compare without touching a null
    // reference.
    std::string City() const { return gift->RewardingCity() ? gift->RewardingCity()->CityId() : ""; }

    // Members are built in this order and destroyed in reverse, so the engine is up before the
    // Create calls below and goes down after these pointers.
    Tests::HeadlessEngine engine;
    std::shared_ptr<Source::Data::MapData> map = Engine::Object::Create<Source::Data::MapData>();
    std::shared_ptr<Source::Data::MapManager> maps = Engine::Object::Create<Source::Data::MapManager>();
    std::shared_ptr<Source::Saves::Data::SaveDataV3> view = std::make_shared<Source::Saves::Data::SaveDataV3>();
    std::shared_ptr<DailyRewardSubSystem> gift = Engine::Object::Create<DailyRewardSubSystem>();
    int picks = 0;
};

TEST_F(GiftFixture, ANewGamesFirstTickPicksAnotherCityAndStoresItUnclaimed) {
    ASSERT_TRUE(view->IsFirstTimePlayer());
    gift->Start(maps, view);
    // One pick could miss "Home" by luck. With three equally likely cities, 20 picks would all
    // miss it with a chance of about 0.0003.
    for (int run = 0; run < 20; ++run) {
        gift->GenerateRewardingCity();
        ASSERT_NE(City(), "Home") << "never where the player stands";
    }
    // Drops what the calls above counted, so the next check sees just the second Start and its
    // tick.
    picks = 0;
    gift->Start(maps, view);
    Tick();
    EXPECT_EQ(picks, 0) << "the stored pick stands";
    // No city of the map has the id "0", so the stored pick no longer stands and the tick after
    // Start makes a new one.
    view->SetLocationsDailyMissions({"0"});
    gift->Start(maps, view);
    Tick();
    EXPECT_EQ(picks, 1);
    EXPECT_FALSE(City().empty());
    EXPECT_EQ(view->LocationsDailyMissions(), std::vector<std::string>{City()});
    EXPECT_EQ(view->GiftOpened(), std::vector<bool>{false});
    EXPECT_EQ(view->DateOfLastDailyMission(), Engine::DateTime::Now());
    Tick();
    // The clock has not moved since the pick, so the full period is left.
    EXPECT_EQ(gift->TimeLeftUntilNext(), Engine::TimeSpan::FromSeconds(86400));
}

TEST_F(GiftFixture, APeriodsEndReplacesAnUnclaimedGiftAndAClaimStays) {
    view->SetIsFirstTimePlayer(false);
    view->SetLocationsDailyMissions({"North"});
    view->SetGiftOpened({false});
    view->SetDateOfLastDailyMission(Engine::DateTime::Now());
    gift->Start(maps, view);
    gift->ClaimDailyReward();
    EXPECT_EQ(view->GiftOpened(), std::vector<bool>{true});
    // One hour short of the period: the claim must hold and no city may be picked.
    Engine::Clock::AdvanceForTests(hours(23));
    Tick();
    EXPECT_EQ(picks, 0);
    EXPECT_TRUE(gift->Claimed());
    // Elapsed time is now exactly 86400 s, and that already counts as the end; the new pick also
    // clears the claim.
    Engine::Clock::AdvanceForTests(hours(1));
    Tick();
    EXPECT_EQ(picks, 1);
    EXPECT_FALSE(gift->Claimed());
}

TEST_F(GiftFixture, EmptySavedListsReadAsNoClaimAndNoCity) {
    view->SetIsFirstTimePlayer(false);
    // The lists are present but have no first element, so reading them must not index into them.
    view->SetLocationsDailyMissions({});
    view->SetGiftOpened({});
    gift->Start(maps, view);
    EXPECT_FALSE(gift->Claimed());
    EXPECT_EQ(City(), "");
    Tick();
    EXPECT_EQ(picks, 0) << "a missing date reads as now: a whole period first";
}

TEST_F(GiftFixture, AMapWithNoOtherCityPicksNothingAndWarnsOnce) {
    struct Row {
        const char* what;
        bool restrictToHome;
    };
    // The order of the rows matters little to the map but the cut lasts: the first row shrinks it
    // to "Home", and the second still finds that city at index 0.
    for (const Row& row : {Row{"one city", false}, Row{"an override naming only the active city", true}}) {
        SCOPED_TRACE(row.what);
        // A new subsystem for each row, so a warning already given in one row cannot silence the
        // next.
        auto only = Engine::Object::Create<DailyRewardSubSystem>();
        only->resetTimeInSeconds = 60;
        if (row.restrictToHome) {
            only->giftLocationOverrides = {{map, {map->allCities[0]}}};
        } else {
            map->allCities.resize(1);
        }
        Tests::LogCapture log;
        only->Start(maps, view);
        const Engine::DateTime before = only->LastDailyMission();
        // Several ticks with a pick still due must add up to a single warning.
        for (int tick = 0; tick < 3; ++tick) {
            only->ProcessTick(0.016f, Ovreline::Ticking::TickGroup::Tick);
        }
        EXPECT_FALSE(only->RewardingCity());
        EXPECT_EQ(only->LastDailyMission(), before);
        EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u);
    }
    EXPECT_EQ(picks, 0);
}

TEST_F(GiftFixture, AnOverrideLimitsTheCandidatesWithTheActiveCityStillLeftOut) {
    // Allows "Home" and "South". "Home" is active and drops out, "North" is not listed, so each
    // run has one candidate.
    gift->giftLocationOverrides = {{map, {map->allCities[0], map->allCities[2]}}};
    gift->Start(maps, view);
    for (int run = 0; run < 10; ++run) {
        gift->GenerateRewardingCity();
        EXPECT_EQ(City(), "South");
    }
}

} // namespace
