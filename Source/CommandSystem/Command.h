#pragma once

#include "Engine/Loop/Routine.h"

#include <string>

namespace Source::CommandSystem {

/// One action of a command queue. The same object serves every run of its queue until the handler rebuilds it.
class Command {
public:
    virtual ~Command() = default;

    /// Played even while a menu tutorial holds the queue back.
    virtual bool ForceExecution() const { return false; }
    /// Asked when the command reaches the head of the queue; false drops it for this run.
    virtual bool CanExecute() { return true; }
    /// The synchronous work.
    virtual void Execute() = 0;
    /// The name the executor logs ("ShowModalCommand<RouteUnlockedPanel>").
    virtual std::string TypeName() const;
};

/// A command whose work runs as a routine; the executor goes on only once that routine has ended.
class AsyncCommand : public Command {
public:
    /// Its first step runs inside the executor's call that starts it.
    virtual Engine::Routine ExecuteAsync() = 0;
    /// Only makes the routine; the executor runs ExecuteAsync itself.
    void Execute() override;
};

} // namespace Source::CommandSystem
