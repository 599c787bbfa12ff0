/*
 * Drives a tree from start to termination. Either OnStarted or TriggerExecution, depending on
 * beginOnStart, leads to StartTicking, which readies the tree and hands it to the TickTree
 * routine.
 */
#include "Ovreline/Bt/GraphRunner.h"

#include "Engine/Loop/Routine.h"

namespace Ovreline::Bt {

void GraphRunner::OnStarted() {
    if (beginOnStart) {
        StartTicking();
    }
}

void GraphRunner::TriggerExecution() {
    if (!beginOnStart && !runnable->IsRunning()) {
        StartTicking();
    }
}

void GraphRunner::StartTicking() {
    runnable->Prepare();
    runnable->Begin();
    // On a restart the earlier routine has to go, or two routines would tick the same tree each
    // frame.
    if (tickingRoutine) {
        StopRoutine(tickingRoutine);
    }
    tickingRoutine = StartRoutine(TickTree(runnable));
}

void GraphRunner::StopExecution() {
    if (tickingRoutine) {
        StopRoutine(tickingRoutine);
        tickingRoutine = {};
    }
    runnable->Terminate();
}

// The pointer is taken by value, so the routine itself keeps the tree alive across its waits.
Engine::Routine GraphRunner::TickTree(std::shared_ptr<BehaviourTree> tree) {
    TaskStatus status = tree->Status();
    while (status != TaskStatus::Success && status != TaskStatus::Failure) {
        status = tree->Status();
        tree->Tick();
        co_await Engine::WaitForNextFrame{};
    }
    tree->Terminate();
}

} // namespace Ovreline::Bt
