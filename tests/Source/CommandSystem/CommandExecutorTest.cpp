/*
 * Checks in which order a command executor plays its queue and what its calls return, using fake
 * commands that write their progress to the captured log. A table of scripted rows drives most of
 * it: each builds an executor, calls it once, may interfere while a routine is waiting, steps
 * frames and compares the log at both moments. Separate tests cover when a command is asked
 * whether it can run and which game mode a command handler accepts. The log text is the common
 * evidence, so a change in the executor's messages breaks most expectations here.
 */
#include "Source/CommandSystem/CommandExecutor.h"

#include "Source/CommandSystem/CommandHandler.h"
#include "Source/System/BaseGameMode.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Source::CommandSystem::AsyncCommand;
using Source::CommandSystem::Command;
using Source::CommandSystem::CommandExecutor;

/// A synchronous command that logs "ran NAME" when it runs and counts how often it was asked.
class SyncFake : public Command {
public:
    SyncFake(std::string name, bool runnable) : name(std::move(name)), runnable(runnable) {}
    bool CanExecute() override {
        ++asked;
        return runnable;
    }
    void Execute() override { Engine::Log::Info("ran " + name); }
    std::string TypeName() const override { return name; }
    std::string name;
    // Public and read at each ask, so another command can open this one while the queue is already
    // playing.
    bool runnable;
    int asked = 0;
};

/// An asynchronous command that logs "NAME started", waits `frames` frames, then logs "NAME ended" (or throws).
class AsyncFake : public AsyncCommand {
public:
    AsyncFake(std::string name, int frames, bool throws = false)
        : name(std::move(name)), frames(frames), throws(throws) {}
    Engine::Routine ExecuteAsync() override { return Run(name, frames, throws); }
    std::string TypeName() const override { return name; }

private:
    // Static and with its arguments taken by value, so the coroutine keeps its own copies and does
    // not depend on the command object while it waits.
    static Engine::Routine Run(std::string name, int frames, bool throws) {
        Engine::Log::Info(name + " started");
        for (int frame = 0; frame < frames; ++frame) {
            co_await Engine::WaitForNextFrame{};
        }
        if (throws) {
            // Thrown after the waits, so with at least one frame it surfaces in a later step and
            // not inside the caller's Execute.
            throw std::runtime_error(name + " broke");
        }
        Engine::Log::Info(name + " ended");
    }
    std::string name;
    int frames;
    bool throws;
};

/// Counts the asks of its gate.
class CountingExecutor : public CommandExecutor {
public:
    using CommandExecutor::CommandExecutor;
    bool CanContinue() const override {
        ++asks;
        return CommandExecutor::CanContinue();
    }
    // Mutable because the gate it counts is a const method.
    mutable int asks = 0;
};

std::shared_ptr<Command> Sync(const char* name, bool runnable = true) {
    return std::make_shared<SyncFake>(name, runnable);
}
std::shared_ptr<Command> Async(const char* name, int frames, bool throws = false) {
    return std::make_shared<AsyncFake>(name, frames, throws);
}

// Takes the information level alone, so the error logged for a throwing routine does not appear in
// the compared lines and is looked for separately.
std::vector<std::string> Lines(const Tests::LogCapture& log) {
    return log.Messages(Engine::LogLevel::Information);
}

std::string Executing(const char* name) {
    return std::string("CommandExecutor executing: ") + name;
}
constexpr const char* Ended = "CommandExecutor ended";

struct Row {
    // Becomes part of the test's name, so it must be unique and made of characters that GoogleTest
    // accepts there.
    const char* name;
    std::vector<std::shared_ptr<Command>> commands;
    /// Run after the first Execute, between its call and the frames stepped.
    std::function<void(CommandExecutor&)> during;
    // What the first Execute returns: true when a routine is left waiting, false when the queue
    // was played to its end within the call, which includes an empty queue and one whose commands
    // were all skipped.
    bool returned;
    std::vector<std::string> atOnce;     ///< logged inside the first Execute
    std::vector<std::string> afterwards; ///< the whole log once 20 frames have passed
    // The gate is asked once for each Execute and once more for each routine that ends normally,
    // not once for each command. Two synchronous commands therefore make 1, and a second Execute
    // during a routine makes 2 + 1 = 3.
    int gateAsks;
    std::size_t leftQueued = 0;
};

class CommandExecutorTable : public testing::TestWithParam<Row> {};

TEST_P(CommandExecutorTable, PlaysTheQueueAsScripted) {
    const Row& row = GetParam();
    Tests::HeadlessEngine engine;
    Tests::LogCapture log;
    auto executor = std::make_shared<CountingExecutor>(row.commands);
    EXPECT_EQ(executor->Execute(), row.returned);
    EXPECT_EQ(Lines(log), row.atOnce);
    // Rows that pass empty braces leave the function empty, and calling it would throw.
    if (row.during) {
        row.during(*executor);
    }
    // Longer than the longest wait in the table, 5 frames, so a routine that should have been
    // stopped would have had time to log its end.
    engine.StepFrames(20);
    EXPECT_EQ(Lines(log), row.afterwards);
    EXPECT_EQ(executor->asks, row.gateAsks);
    EXPECT_EQ(executor->QueuedCount(), row.leftQueued);
    // Of the rows, the one with the throwing routine is the one that leaves a command queued, so
    // this count also marks where the error must be found.
    if (row.leftQueued > 0) {
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "broke"));
    }
}

// The false and true after each row's third entry is the expected return value. A row whose log
// lacks the closing line is one where the queue was cleared or a routine threw. The lambda at the
// end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommandExecutorTable,
    testing::Values(Row{"Empty", {}, {}, false, {Ended}, {Ended}, 1},
                    Row{"AllSkipped", {Sync("A", false), Sync("B", false)}, {}, false, {Ended}, {Ended}, 1},
                    Row{"SynchronousOnly",
                        {Sync("A"), Sync("B")},
                        {},
                        false,
                        {Executing("A"), "ran A", Executing("B"), "ran B", Ended},
                        {Executing("A"), "ran A", Executing("B"), "ran B", Ended},
                        1},
                    Row{"AsynchronousFirst",
                        {Sync("Skipped", false), Async("X", 2), Sync("B")},
                        {},
                        true,
                        {Executing("X"), "X started"},
                        {Executing("X"), "X started", "X ended", Executing("B"), "ran B", Ended},
                        2},
                    Row{"ClearQueueMidRoutine",
                        {Async("X", 5), Sync("B")},
                        [](CommandExecutor& executor) { executor.ClearQueue(); },
                        true,
                        {Executing("X"), "X started"},
                        {Executing("X"), "X started"},
                        1},
                    // The second run's copy goes behind what is left: B runs at once, its X stops the first X.
                    Row{"SecondExecuteWhileRunning",
                        {Async("X", 3), Sync("B")},
                        [](CommandExecutor& executor) { EXPECT_TRUE(executor.Execute()); },
                        true,
                        {Executing("X"), "X started"},
                        {Executing("X"), "X started", Executing("B"), "ran B", Executing("X"), "X started", "X ended",
                         Executing("B"), "ran B", Ended},
                        3},
                    // The routine ends with the logged error; nothing after it runs and the queue keeps it.
                    Row{"ThrowingRoutine",
                        {Async("X", 1, true), Sync("B")},
                        {},
                        true,
                        {Executing("X"), "X started"},
                        {Executing("X"), "X started"},
                        1,
                        1}),
    [](const testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

TEST(CommandExecutor, AsksCanExecuteWhenTheCommandReachesTheHead) {
    Tests::HeadlessEngine engine;
    auto late = std::make_shared<SyncFake>("Late", false);
    // Leaves the question of whether it can run to the base class and makes the next command
    // runnable as its only effect. If the executor asked all its commands before playing, the late
    // one would still be skipped.
    struct Opener : Command {
        explicit Opener(std::shared_ptr<SyncFake> target) : target(std::move(target)) {}
        void Execute() override { target->runnable = true; }
        std::shared_ptr<SyncFake> target;
    };
    Tests::LogCapture log;
    CommandExecutor executor({std::make_shared<Opener>(late), late});
    // The commands given to the constructor are not queued until Execute is called, so there is
    // nothing to force yet.
    EXPECT_FALSE(executor.ForceNextCommand()) << "an empty queue has no head";
    EXPECT_FALSE(executor.Execute());
    // A single ask shows that the executor neither checked it in advance nor repeated the
    // question.
    EXPECT_EQ(late->asked, 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Information, "ran Late")) << "opened by the command before it";
}

/// A handler of the base game mode with one synchronous command.
class BaseModeHandler : public Source::CommandSystem::CommandHandler {
public:
    const std::type_info& GameModeType() const override { return typeid(Source::System::BaseGameMode); }
    Source::CommandSystem::CommandHandlerType HandlerType() const override {
        return Source::CommandSystem::CommandHandlerType::MainMap;
    }
    // Fills the inherited list that the handler's executor plays from; one synchronous command
    // lets a triggered run finish within the call.
    void CreateCommands() override { commands = {Sync("A")}; }
};

// Adds nothing to its base. It can be passed wherever the base mode is expected, yet its runtime
// type differs, which is the difference the handler has to notice.
class DerivedMode : public Source::System::BaseGameMode {};

TEST(CommandHandler, PlaysOnlyForItsExactGameModeType) {
    Tests::HeadlessEngine engine;
    auto base = engine.Create("Base")->AddComponent<Source::System::BaseGameMode>();
    auto derived = engine.Create("Derived")->AddComponent<DerivedMode>();
    auto handler = Engine::Object::Create<BaseModeHandler>();
    Tests::LogCapture log;
    // The cast changes the type of the reference but not of the object, so the handler can still
    // tell the two modes apart.
    handler->TryInitialize({}, derived.Cast<Source::System::BaseGameMode>());
    EXPECT_FALSE(handler->Executor()) << "not built for a derived mode";
    handler->TryInitialize({}, base);
    ASSERT_TRUE(handler->Executor());
    EXPECT_FALSE(handler->TryTriggerCommands(derived.Cast<Source::System::BaseGameMode>()));
    EXPECT_TRUE(Lines(log).empty()) << "refused silently";
    // False is returned both for a refused mode and for a run that has already finished, so the
    // log has to tell the two apart: empty after the call above, three lines after this one.
    EXPECT_FALSE(handler->TryTriggerCommands(base)) << "ran to its end";
    EXPECT_EQ(Lines(log), (std::vector<std::string>{Executing("A"), "ran A", Ended}));
}

} // namespace
