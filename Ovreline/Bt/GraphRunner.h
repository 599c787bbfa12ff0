#pragma once

#include "Engine/Loop/RoutineHost.h"
#include "Engine/Scene/Component.h"
#include "Ovreline/Bt/BehaviourTree.h"

#include <memory>

namespace Ovreline::Bt {

class IGraphRunner {
public:
    virtual ~IGraphRunner() = default;
    virtual void TriggerExecution() = 0;
    virtual void StopExecution() = 0;
    virtual void PauseExecution() = 0;
    virtual void ResumeExecution() = 0;
};

/// Ticks one behaviour tree once a frame on a routine of its own, until the tree succeeds or fails (one frame
/// after: the status is read before each tick), then terminates it.
class GraphRunner : public Engine::Component, public IGraphRunner {
public:
    /// A tree of this runner's own (a copy of the authored asset), set by the scene that holds the runner.
    std::shared_ptr<BehaviourTree> runnable;
    bool beginOnStart = false;

    void OnStarted() override;
    void TriggerExecution() override;
    void StopExecution() override;
    void PauseExecution() override { runnable->Pause(); }
    void ResumeExecution() override { runnable->Resume(); }

private:
    void StartTicking();
    static Engine::Routine TickTree(std::shared_ptr<BehaviourTree> tree);

    Engine::RoutineHandle tickingRoutine;
};

} // namespace Ovreline::Bt
