/*
 * Drives a line of quests by moving the fixed clock or the flight calendar, asking the line to
 * evaluate its current quest and reading the completed and claimed state. A line needs a state
 * before it has a current quest: SetDefault followed by Init for a new game, or RestoreSaveData
 * followed by InitCurrentQuest for a saved one. The clock is global and the calendar is static in
 * BaseGameMode, so both outlive a test and have to be put back after it.
 */
#include "Source/Quests/QuestCollection.h"

#include "Engine/Device/Clock.h"
#include "Source/System/BaseGameMode.h"
#include "tests/Support/HeadlessEngine.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using Source::Environment::TimeOfDay;
using Source::Quests::FlightCompletionQuestType;
using Source::Quests::QuestCollection;
using Source::Quests::TimedQuestType;
using std::chrono::hours;

namespace {

/// A timed quest, a flight quest that waits for a further flight, and a second timed quest; the clock fixed.
class QuestLine : public ::testing::Test {
protected:
    QuestLine() {
        // A zero offset makes local time equal universal time, so the dates do not depend on the
        // machine's time zone.
        Engine::Clock::SetUtcOffsetForTests(std::chrono::seconds(0));
        Engine::Clock::SetNowForTests(std::chrono::sys_days{std::chrono::year{2026} / 3 / 9} + hours(9));
        // The calendar must stand at its start, day 3 in daylight, before a flight quest begins,
        // because the quest notes that moment and later compares against it.
        Source::System::BaseGameMode::FlightCalendar().Set(3, true);
        line->id = "Line";
        auto timed = std::make_unique<TimedQuestType>();
        timed->durationInHours = 4;
        auto flight = std::make_unique<FlightCompletionQuestType>();
        flight->waitForNextFlight = true;
        auto later = std::make_unique<TimedQuestType>();
        later->durationInHours = 1;
        line->quests.resize(3);
        line->quests[0].questType = std::move(timed);
        line->quests[1].questType = std::move(flight);
        line->quests[2].questType = std::move(later);
    }
    // Without the reset the next test in the process would begin on this test's day and hour.
    ~QuestLine() override {
        Engine::Clock::ResetForTests();
        Source::System::BaseGameMode::FlightCalendar().ToFirstDay();
    }

    // The cast to a reference throws std::bad_cast when quest i is of another type, so a wrong
    // index fails the test instead of reading a wrong object.
    TimedQuestType& Timed(std::size_t i) const { return dynamic_cast<TimedQuestType&>(*line->quests[i].questType); }
    std::vector<bool> Flags(bool claimed) const {
        std::vector<bool> flags;
        for (const auto& quest : line->quests) {
            flags.push_back(claimed ? quest.IsClaimed() : quest.IsCompleted());
        }
        return flags;
    }
    // The compound is named "Other" while the line's id is "Line"; restoring goes by the two
    // counts and accepts the foreign name.
    static std::shared_ptr<Engine::NbtCompound> Saved(std::int32_t completed, std::int32_t claimed) {
        auto data = std::make_shared<Engine::NbtCompound>("Other");
        data->SetInt("completedQuests", completed);
        data->SetInt("claimedQuests", claimed);
        return data;
    }

    Tests::HeadlessEngine engine;
    std::shared_ptr<QuestCollection> line = Engine::Object::Create<QuestCollection>();
};

TEST_F(QuestLine, TheSavedCountsAreReadAsPrefixes) {
    struct Row {
        const char* what;
        std::int32_t completed;
        std::int32_t claimed;
        int current; ///< -1: none
        bool claimable;
    };
    // Counts cover quests from the front. With 3 completed and 2 claimed, quests 0 to 2 are done
    // and 0 and 1 are claimed, so quest 2 is current and waits to be claimed. Counts of 9 for
    // three quests must stop at the end: no quest is current and the line is finished.
    const Row rows[] = {
        {"nothing done", 0, 0, 0, false},
        {"3 completed, 2 claimed", 3, 2, 2, true},
        {"counts beyond the quests", 9, 9, -1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        line->RestoreSaveData(*Saved(row.completed, row.claimed));
        line->InitCurrentQuest();
        EXPECT_EQ(line->GetIndexOfQuest(line->GetCurrentQuest()), row.current);
        EXPECT_EQ(line->HasUnclaimedQuest(), row.claimable);
        EXPECT_EQ(line->IsFinished(), row.current < 0);
    }
}

TEST_F(QuestLine, ALineNeitherSavedNorResetIsFinishedAndANewGameStartsTheFirstClock) {
    EXPECT_TRUE(line->IsFinished()) << "an older save without quest data";
    EXPECT_EQ(line->GetCurrentQuest(), nullptr);

    // Together the two calls make quest 0 current and start its clock. Quest 2 is timed as well
    // but gets no start date, or its hour would run out before the player reached it.
    line->SetDefault();
    line->Init(nullptr);
    EXPECT_EQ(line->GetIndexOfQuest(line->CurrentQuest()), 0);
    EXPECT_EQ(Timed(0).StartDate(), Engine::DateTime::Now());
    EXPECT_FALSE(Timed(2).StartDate()) << "a later quest's clock waits for its turn";
}

TEST_F(QuestLine, ASavedLineKeepsEachGoalsStateByIndex) {
    line->SetDefault();
    line->Init(nullptr);
    // Marks the first quest completed and claimed, so that the next evaluation moves on to the
    // flight quest.
    line->quests[0].Setup(true, true);
    // The clock moves on so that the start date compared after the restore cannot simply be the
    // present time.
    Engine::Clock::AdvanceForTests(hours(5));
    line->EvaluateCurrentQuest(); // the flight quest starts: day 3 by day
    const auto saved = line->GetSaveData();
    EXPECT_EQ(saved->Name(), "Line");
    EXPECT_EQ(saved->GetInt("completedQuests"), 1);
    EXPECT_EQ(saved->GetInt("claimedQuests"), 1);
    const auto specific = saved->Get<Engine::NbtCompound>("specificQuests");
    ASSERT_TRUE(specific);
    EXPECT_EQ(specific->Count(), 2u) << "the later timed quest has no clock yet";

    auto fresh = Engine::Object::Create<QuestCollection>();
    // The goals have to be in place before the restore, which hands each saved state to the goal
    // at the same index. They carry no durations or other settings, since only their progress
    // comes from the save.
    fresh->quests.resize(3);
    fresh->quests[0].questType = std::make_unique<TimedQuestType>();
    fresh->quests[1].questType = std::make_unique<FlightCompletionQuestType>();
    fresh->quests[2].questType = std::make_unique<TimedQuestType>();
    fresh->RestoreSaveData(*saved);
    EXPECT_EQ(dynamic_cast<TimedQuestType&>(*fresh->quests[0].questType).StartDate(), Timed(0).StartDate());
    const auto& flight = dynamic_cast<FlightCompletionQuestType&>(*fresh->quests[1].questType);
    EXPECT_EQ(flight.InitDay(), 3);
    EXPECT_EQ(flight.InitTimeOfDay(), TimeOfDay::Day);
    // A goal without a saved entry stays unstarted; its clock must not begin on loading.
    EXPECT_FALSE(dynamic_cast<TimedQuestType&>(*fresh->quests[2].questType).StartDate());
    EXPECT_EQ(fresh->GetIndexOfQuest(fresh->GetCurrentQuest()), 1);
}

// The elapsed time has to exceed the 4 hours. At exactly 4 hours nothing is left and the goal is
// still open, unlike the shop's countdown, which is over at its exact end; 16 ms later it is met.
TEST_F(QuestLine, ATimedGoalIsMetOnlyAfterItsWholeDuration) {
    line->SetDefault();
    line->Init(nullptr);
    Engine::Clock::AdvanceForTests(hours(4));
    line->EvaluateCurrentQuest();
    EXPECT_FALSE(line->quests[0].IsCompleted()) << "exactly the duration";
    EXPECT_EQ(Timed(0).GetTimeLeft(), Engine::TimeSpan());
    Engine::Clock::AdvanceForTests(std::chrono::milliseconds(16));
    line->EvaluateCurrentQuest();
    EXPECT_TRUE(line->quests[0].IsCompleted());

    // Reopens the quest and restarts its clock, so that the completion from the first half cannot
    // answer for the second.
    line->quests[0].Setup(false, false);
    Timed(0).SetStartDate(Engine::DateTime::Now());
    // This leaves 30 seconds on the clock. The checks fall at 29 and 31 seconds and so stay clear
    // of the boundary itself.
    line->ExpireTimedQuestSoon();
    Engine::Clock::AdvanceForTests(std::chrono::seconds(29));
    line->EvaluateCurrentQuest();
    EXPECT_FALSE(line->quests[0].IsCompleted());
    Engine::Clock::AdvanceForTests(std::chrono::seconds(2));
    line->EvaluateCurrentQuest();
    EXPECT_TRUE(line->quests[0].IsCompleted()) << "expired by the console: met 30 s later";
}

TEST_F(QuestLine, AQuestWaitingForAFlightIsMetOnlyOnceTheCalendarTurnedAndCompletionIsNotLatched) {
    // One completed and one claimed quest make the flight quest current, and starting it next
    // records the calendar as it stands in the fixture.
    line->RestoreSaveData(*Saved(1, 1));
    line->InitCurrentQuest(); // day 3 by day
    line->EvaluateCurrentQuest();
    EXPECT_FALSE(line->quests[1].IsCompleted()) << "no flight yet";
    Source::System::BaseGameMode::FlightCalendar().Set(3, false);
    line->EvaluateCurrentQuest();
    EXPECT_TRUE(line->quests[1].IsCompleted()) << "one flight turned the day to night";
    // Puts the calendar back to the recorded start, so the goal is no longer met; the next
    // evaluation must withdraw the completion.
    Source::System::BaseGameMode::FlightCalendar().Set(3, true);
    line->EvaluateCurrentQuest();
    EXPECT_FALSE(line->quests[1].IsCompleted()) << "completion follows the goal until claimed";
}

TEST(FlightCompletionQuestType, ATimeOfDayIsMetWhenTheLastFlightWasThen) {
    Tests::HeadlessEngine engine;
    // The calendar shows the time after the last flight, so the flight itself took place in the
    // other half of the day.
    Source::System::BaseGameMode::FlightCalendar().Set(2, false); // a day flight ended: now night
    FlightCompletionQuestType quest;
    quest.timeOfDay = TimeOfDay::Night;
    quest.Init(nullptr);
    EXPECT_FALSE(quest.Evaluate());
    // The wanted time is read on evaluation, so changing it after Init takes effect. No further
    // flight is needed here, because the quest was not told to wait for one.
    quest.timeOfDay = TimeOfDay::Day;
    EXPECT_TRUE(quest.Evaluate());
    // The conditions add up: the time of day is still met, but a city that cannot be reached now
    // holds the goal back.
    quest.cityToReach = Engine::Object::Create<Source::Data::CityData>();
    EXPECT_FALSE(quest.Evaluate()) << "no map manager: no city reached";
    // No fixture stands behind this test, so it resets the shared calendar itself.
    Source::System::BaseGameMode::FlightCalendar().ToFirstDay();
}

} // namespace
