#include "Engine/Data/Nbt/NbtCompound.h"
#include "Engine/Device/Clock.h"
#include "Ovreline/Tools/WeightedRandom.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Environment/Calendar.h"
#include "Source/Saves/Data/SaveDataV3.h"
#include "Source/Tasks/DailyTaskSubSystem.h"
#include "Source/Tasks/Evaluators/AlwaysTrueEvaluator.h"
#include "Source/Tasks/Evaluators/TimeOfDayEvaluator.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Support/LogCapture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Source::Tasks;
using std::chrono::hours;

/// A task whose condition passes exactly when the flight "took off" (the test says so).
std::shared_ptr<DailyTasksDescriptor> Task(const std::string& tag, int weight = 1) {
    auto task = Engine::Object::Create<DailyTasksDescriptor>();
    task->taskTag = tag;
    task->reward = 10;
    task->randomWeight = weight;
    auto evaluator = std::make_shared<AlwaysTrueEvaluator>();
    evaluator->mustTakeOff = true;
    task->evaluator = evaluator;
    task->ResetTaskStatus();
    return task;
}

/// One flight's end for the task: its condition met or not.
bool Fly(DailyTasksDescriptor& task, bool pass) {
    task.ResetEvaluator({});
    task.evaluator->HasTakenOff = pass;
    const bool result = task.Evaluate();
    task.ClearEvaluator();
    return result;
}

// A streak counts qualifying flights; in a row, a miss starts it again.
TEST(DailyTaskEvaluator, AStreakOfThreeCountsInARowOrNot) {
    struct Case {
        bool inARow;
        std::vector<bool> flights;
        std::vector<int> stages;
        bool awarded;
    };
    const Case cases[] = {
        {true, {true, true, false, true}, {1, 2, 0, 1}, false},
        {false, {true, false, true, true}, {1, 1, 2, 3}, true},
    };
    for (const Case& c : cases) {
        auto task = Task("streak");
        task->multiStageTask = true;
        task->maxStages = 3;
        task->inARow = c.inARow;
        std::vector<int> stages;
        for (const bool pass : c.flights) {
            Fly(*task, pass);
            stages.push_back(task->TaskStatus().CurrentStage);
        }
        EXPECT_EQ(stages, c.stages) << "in a row: " << c.inARow;
        EXPECT_EQ(task->WasAwarded(), c.awarded);
    }
}

// The common conditions decide over the kind's own answer: a touch-down only away from the arrival airport fails a
// task that asks for the arrival, and a time of day of Any never matches.
TEST(DailyTaskEvaluator, TheCommonConditionsAndTheTimeOfDay) {
    using Source::Aircrafts::Tracking::Events::TouchDownEvent;
    auto task = Task("arrive");
    task->evaluator->mustTakeOff = false;
    task->evaluator->mustLandOnTargetAirport = true;
    task->ResetEvaluator({});
    TouchDownEvent({0, 0}, false).Call();
    EXPECT_FALSE(task->Evaluate()) << "landed away from the arrival";
    task->ResetEvaluator({});
    TouchDownEvent({0, 0}, false).Call();
    TouchDownEvent({0, 0}, true).Call();
    EXPECT_TRUE(task->Evaluate()) << "some touch-down was at the arrival";
    task->ClearEvaluator();

    auto& calendar = Source::Environment::Calendar::Shared();
    const bool day = calendar.IsDayTime();
    for (const auto& [target, isDay, passes] : {std::tuple{Source::Environment::TimeOfDay::Night, false, true},
                                                std::tuple{Source::Environment::TimeOfDay::Night, true, false},
                                                std::tuple{Source::Environment::TimeOfDay::Any, true, false},
                                                std::tuple{Source::Environment::TimeOfDay::Any, false, false}}) {
        auto timed = Task("time");
        auto evaluator = std::make_shared<TimeOfDayEvaluator>();
        evaluator->targetTimeOfDay = target;
        timed->evaluator = evaluator;
        calendar.SetIsDayTime(isDay);
        timed->ResetEvaluator({});
        EXPECT_EQ(timed->Evaluate(), passes) << static_cast<int>(target) << " by " << (isDay ? "day" : "night");
        timed->ClearEvaluator();
    }
    calendar.SetIsDayTime(day);
}

/// A board of three slots over a pool of `poolSize` tasks, on a view of its own, at 8:00 on 1 May 2026 (UTC zone).
class Board : public ::testing::Test {
protected:
    Board() {
        Engine::Clock::SetUtcOffsetForTests(std::chrono::seconds(0));
        Engine::Clock::SetNowForTests(std::chrono::sys_days{std::chrono::year{2026} / 5 / 1} + hours(8));
        Ovreline::Tools::WeightedRandom::Seed(5);
        for (int i = 0; i < 8; ++i) {
            system->taskPool.push_back(Task("task " + std::to_string(i)));
        }
    }
    ~Board() override {
        system->OnDestroyed();
        Engine::Clock::ResetForTests();
    }
    std::vector<std::string> Tags() const {
        std::vector<std::string> tags;
        for (const auto& task : system->ActiveTasks()) {
            tags.push_back(task->taskTag);
        }
        return tags;
    }

    std::shared_ptr<Source::Saves::Data::SaveDataV3> view = std::make_shared<Source::Saves::Data::SaveDataV3>();
    std::shared_ptr<DailyTaskSubSystem> system = Engine::Object::Create<DailyTaskSubSystem>();
    Tests::EventRecorder<DailyTaskRefreshEvent> refreshes;
};

// A new game draws three different tasks, stamps them now and stores them; a saved board comes back as it was,
// with a tag the pool no longer has replaced.
TEST_F(Board, ANewGameDrawsThreeAndASavedBoardComesBack) {
    system->Start(view, true);
    const auto drawn = Tags();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 3u);
    EXPECT_EQ(refreshes.Events().size(), 1u);
    EXPECT_EQ(system->DateOfLastTaskReset(), Engine::DateTime::Now());
    ASSERT_NE(view->DailyTaskData(), nullptr);
    EXPECT_EQ(view->DailyTaskData()->Get<Engine::NbtCompound>("taskData")->Count(), 3u);
    EXPECT_NEAR(system->TimeLeftUntilNext().TotalHours(), 16, 1e-6);

    system->ActiveTasks()[1]->TaskStatus().SetCurrentStage(2);
    system->ActiveTasks()[1]->TaskStatus().MarkAwarded();
    system->OnDestroyed();
    auto saved = view->DailyTaskData()->Get<Engine::NbtCompound>("taskData");
    saved->Remove(drawn[2]);
    auto stranger = std::make_shared<Engine::NbtCompound>("gone from the pool");
    stranger->SetInt("currentStage", 1);
    saved->Set(stranger);

    Tests::LogCapture log;
    auto again = Engine::Object::Create<DailyTaskSubSystem>();
    again->taskPool = system->taskPool;
    again->Start(view, false);
    ASSERT_EQ(again->ActiveTasks().size(), 3u);
    EXPECT_EQ(again->ActiveTasks()[0]->taskTag, drawn[0]);
    EXPECT_EQ(again->ActiveTasks()[1]->taskTag, drawn[1]);
    EXPECT_EQ(again->ActiveTasks()[1]->TaskStatus().CurrentStage, 2);
    EXPECT_TRUE(again->ActiveTasks()[1]->WasAwarded());
    EXPECT_NE(again->ActiveTasks()[2]->taskTag, "gone from the pool");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Found unknown task tag in save file: gone from the pool"));
    EXPECT_EQ(refreshes.Events().size(), 1u) << "no redraw for a saved board";
    again->OnDestroyed();
}

// Local midnight redraws everything, awarded tasks too; so does the same date a year on.
TEST_F(Board, MidnightAndTheSameDateAYearOnRedraw) {
    system->Start(view, true);
    system->ActiveTasks()[0]->TaskStatus().MarkAwarded();
    Engine::Clock::AdvanceForTests(hours(15));
    system->ProcessTick(0, Ovreline::Ticking::TickGroup::Tick);
    EXPECT_EQ(refreshes.Events().size(), 1u) << "23:00 the same day";
    Engine::Clock::AdvanceForTests(hours(2));
    system->ProcessTick(0, Ovreline::Ticking::TickGroup::Tick);
    EXPECT_EQ(refreshes.Events().size(), 2u);
    for (const auto& task : system->ActiveTasks()) {
        EXPECT_FALSE(task->WasAwarded());
    }
    EXPECT_NEAR(system->TimeLeftUntilNext().TotalHours(), 23, 1e-6);

    Engine::Clock::AdvanceForTests(hours(24 * 365));
    ASSERT_EQ(Engine::DateTime::Now().DayOfYear(), system->DateOfLastTaskReset().DayOfYear());
    system->ProcessTick(0, Ovreline::Ticking::TickGroup::Tick);
    EXPECT_EQ(refreshes.Events().size(), 3u) << "a year on is another day";
}

// Tasks met in slots 1 and 3 come back as such, paid once; a forced evaluation counts every task and changes no
// status; an awarded task is not asked again.
TEST_F(Board, EvaluationReportsTheSlotsAndAwardsOnce) {
    system->Start(view, true);
    const auto& tasks = system->ActiveTasks();
    tasks[0]->evaluator->HasTakenOff = true;
    tasks[2]->evaluator->HasTakenOff = true;
    const DailyTaskResults results = system->EvaluateTasks(false);
    ASSERT_EQ(results.Count(), 2);
    EXPECT_EQ(results.FirstTaskNumber(), 1);
    EXPECT_EQ(results.CompletedTasks()[1].slotNumber, 3);
    EXPECT_TRUE(results.HasMultipleCompletedTasks());
    EXPECT_EQ(results.SumOfRewards(), 20);
    EXPECT_EQ(view->DailyTaskData()
                  ->Get<Engine::NbtCompound>("taskData")
                  ->Get<Engine::NbtCompound>(tasks[0]->taskTag)
                  ->GetInt("wasAwarded"),
              1)
        << "in the view at once";
    EXPECT_EQ(system->EvaluateTasks(false).Count(), 0) << "awarded tasks are skipped";

    const DailyTaskResults forced = system->EvaluateTasks(true);
    EXPECT_EQ(forced.Count(), 3);
    EXPECT_FALSE(tasks[1]->WasAwarded());
    EXPECT_EQ(tasks[1]->TaskStatus().CurrentStage, 0);
}

// A reshuffle never brings back an active task, the replaced one included; a slot that is not active or already
// paid is refused; a pool too small leaves a slot empty with a warning instead of drawing for ever.
TEST_F(Board, ReshufflesAndASmallPool) {
    system->Start(view, true);
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        Ovreline::Tools::WeightedRandom::Seed(seed);
        const auto before = Tags();
        ASSERT_TRUE(system->ReshuffleTask(1));
        EXPECT_EQ(std::find(before.begin(), before.end(), system->ActiveTasks()[1]->taskTag), before.end());
        EXPECT_EQ(Tags()[0], before[0]);
        EXPECT_EQ(Tags()[2], before[2]);
    }
    Tests::LogCapture log;
    EXPECT_FALSE(system->ReshuffleTask(-1));
    EXPECT_FALSE(system->ReshuffleTask(3));
    system->ActiveTasks()[0]->TaskStatus().MarkAwarded();
    EXPECT_FALSE(system->ReshuffleTask(0));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 3u);

    system->OnDestroyed();
    system = Engine::Object::Create<DailyTaskSubSystem>();
    system->taskPool = {Task("a"), Task("b"), Task("zero", 0)};
    system->Start(view, true);
    EXPECT_EQ(Tags().size(), 2u) << "two of positive weight";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no task left to draw"));

    // Four tasks for four slots (as with the gold pass): all drawn, and a reshuffle finds nothing, once.
    system->OnDestroyed();
    system = Engine::Object::Create<DailyTaskSubSystem>();
    system->maxTasks = 4;
    system->taskPool = {Task("a"), Task("b"), Task("c"), Task("d")};
    system->Start(view, true);
    const auto full = Tags();
    EXPECT_EQ(full.size(), 4u);
    Tests::LogCapture fourLog;
    EXPECT_FALSE(system->ReshuffleTask(3));
    EXPECT_EQ(Tags(), full);
    EXPECT_EQ(fourLog.Count(Engine::LogLevel::Warning), 1u);
}

} // namespace
