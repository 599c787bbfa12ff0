#pragma once

#include "Engine/Loop/Routine.h"
#include "Engine/Loop/RoutineHost.h"
#include "Source/CommandSystem/Command.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Source::CommandSystem {

/// Plays a handler's commands as a first-in first-out queue: synchronous ones in a row, an asynchronous one as a
/// routine on the scene host, after whose end the queue goes on. CanContinue is asked before the first command and
/// after each asynchronous one, never between synchronous ones; CanExecute when a command reaches the head.
/// Made with make_shared: the running routine holds the executor weakly.
class CommandExecutor : public std::enable_shared_from_this<CommandExecutor> {
public:
    explicit CommandExecutor(std::vector<std::shared_ptr<Command>> commands);
    virtual ~CommandExecutor() = default;
    CommandExecutor(const CommandExecutor&) = delete;
    CommandExecutor& operator=(const CommandExecutor&) = delete;

    /// Appends the whole list behind whatever is still queued and processes; true while an asynchronous command
    /// runs, false when the run has ended.
    bool Execute();
    bool TryProcessQueue();
    /// Runs from the head until an asynchronous command starts (true) or the queue is empty (false).
    bool ProcessQueue();
    /// Logs, then runs a synchronous command (false) or starts an asynchronous one (true).
    bool Execute(const std::shared_ptr<Command>& command);
    /// Logs the end and drops what is still queued.
    void HandleEnd();
    /// Stops the running routine and empties the queue; nothing a command did is undone.
    void ClearQueue();
    virtual bool CanContinue() const;
    /// The command at the head is to run even past a tutorial gate.
    bool ForceNextCommand() const;

    const std::vector<std::shared_ptr<Command>>& Commands() const { return commands; }
    std::size_t QueuedCount() const { return executing.size(); }

private:
    static Engine::Routine ExecuteAsyncCommand(std::shared_ptr<AsyncCommand> command,
                                               std::weak_ptr<CommandExecutor> executor);

    std::vector<std::shared_ptr<Command>> commands;
    std::deque<std::shared_ptr<Command>> executing;
    Engine::RoutineHandle runningRoutine;
    // A routine that ends inside its own start may start the next one before the first start returns.
    std::uint64_t starts = 0;
};

} // namespace Source::CommandSystem
