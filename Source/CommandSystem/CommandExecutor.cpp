/*
 * Drains a queue that each Execute call refills from a fixed list. TryProcessQueue asks
 * CanContinue, then ProcessQueue pops commands until an asynchronous one starts. That command's
 * routine calls TryProcessQueue again when it ends, which keeps the queue moving. If CanContinue
 * refuses or nothing is left, HandleEnd clears the queue.
 */
#include "Source/CommandSystem/CommandExecutor.h"

#include "Engine/Core/Log.h"
#include "Ovreline/Tools/RoutineJobs.h"

#include <utility>

namespace Source::CommandSystem {

CommandExecutor::CommandExecutor(std::vector<std::shared_ptr<Command>> commands) : commands(std::move(commands)) {}

bool CommandExecutor::Execute() {
    executing.insert(executing.end(), commands.begin(), commands.end());
    return TryProcessQueue();
}

bool CommandExecutor::TryProcessQueue() {
    if (CanContinue() && ProcessQueue()) {
        return true;
    }
    HandleEnd();
    return false;
}

bool CommandExecutor::ProcessQueue() {
    while (!executing.empty()) {
        auto command = std::move(executing.front());
        executing.pop_front();
        // A null command or one that refuses is dropped. A synchronous one returns false after its
        // work, so the loop goes straight on to the next.
        if (command && command->CanExecute() && Execute(command)) {
            return true;
        }
    }
    return false;
}

bool CommandExecutor::Execute(const std::shared_ptr<Command>& command) {
    Engine::Log::Info("CommandExecutor executing: " + command->TypeName());
    auto async = std::dynamic_pointer_cast<AsyncCommand>(command);
    if (!async) {
        command->Execute();
        return false;
    }
    Ovreline::Tools::RoutineJobs::StopJob(runningRoutine);
    const std::uint64_t start = ++starts;
    auto handle = Ovreline::Tools::RoutineJobs::StartJob(ExecuteAsyncCommand(async, weak_from_this()));
    // The routine may finish inside StartJob and start the next command. If start is 1 and that
    // nested call raises starts to 2, this handle is outdated, and storing it would overwrite the
    // handle of the newer routine.
    if (start == starts) {
        runningRoutine = handle;
    }
    return true;
}

Engine::Routine CommandExecutor::ExecuteAsyncCommand(std::shared_ptr<AsyncCommand> command,
                                                     std::weak_ptr<CommandExecutor> executor) {
    co_await command->ExecuteAsync();
    if (auto self = executor.lock()) {
        self->TryProcessQueue();
    }
}

void CommandExecutor::HandleEnd() {
    Engine::Log::Info("CommandExecutor ended");
    executing.clear();
}

void CommandExecutor::ClearQueue() {
    Ovreline::Tools::RoutineJobs::StopJob(runningRoutine);
    runningRoutine = {};
    executing.clear();
}

bool CommandExecutor::CanContinue() const {
    return !executing.empty();
}

bool CommandExecutor::ForceNextCommand() const {
    return !executing.empty() && executing.front() && executing.front()->ForceExecution();
}

} // namespace Source::CommandSystem
