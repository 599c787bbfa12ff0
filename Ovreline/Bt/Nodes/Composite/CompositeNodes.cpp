/*
 * Runs ordered children one at a time. Each spawn gathers the children again and starts the first;
 * from then on the child ticks from the tree's own list, and the composite just reads its status
 * to decide whether to wait, finish or spawn the next. Selector and sequence differ in which
 * result ends the run early.
 */
#include "Ovreline/Bt/Nodes/Composite/CompositeNodes.h"

#include "Ovreline/Bt/BehaviourTree.h"

#include <string>

namespace Ovreline::Bt::Nodes::Composite {

namespace {

std::string ChildPort(int index) {
    return "children " + std::to_string(index);
}

} // namespace

void NodeWithChildren::DeclarePorts(std::vector<PortSpec>& ports) const {
    for (int i = 0; i < MaxChildPorts; ++i) {
        // A composite cannot run without its first child.
        ports.push_back({ChildPort(i), PortDirection::Output, PortKind::Flow, i == 0});
    }
}

void NodeWithChildren::InternalSpawn() {
    // Without this a second spawn would append the same children again. Unused ports add nothing:
    // two nodes on "children 0" and one on "children 2" give a list of three.
    childNodes.clear();
    for (int i = 0; i < MaxChildPorts; ++i) {
        for (BaseNode* child : Tree()->FollowOutputs(*this, ChildPort(i))) {
            childNodes.push_back(child);
        }
    }
}

void SelectorNode::InternalSpawn() {
    NodeWithChildren::InternalSpawn();
    activeChildIndex = 0;
    // Relies on a non-empty list, which the required first port provides.
    activeChild = childNodes.front();
    activeChild->Spawn();
}

TaskStatus SelectorNode::InternalTick() {
    const TaskStatus status = activeChild->Status();
    if (status == TaskStatus::Running || status == TaskStatus::Success) {
        return status;
    }
    // Reached when the active child failed or was terminated. With three children, index 2 gives 2
    // + 1 >= 3, so the selector fails; index 0 or 1 moves on to the next child.
    if (activeChildIndex + 1 >= static_cast<int>(childNodes.size())) {
        return TaskStatus::Failure;
    }
    activeChild = childNodes[static_cast<std::size_t>(++activeChildIndex)];
    activeChild->Spawn();
    return TaskStatus::Running;
}

void SelectorNode::InternalTerminate() {
    activeChildIndex = 0;
    // Null when the node is terminated before its first spawn.
    if (activeChild != nullptr) {
        activeChild->Terminate();
    }
}

void SequenceNode::InternalSpawn() {
    NodeWithChildren::InternalSpawn();
    activeChildIndex = 0;
    activeChild = childNodes.front();
    activeChild->Spawn();
}

TaskStatus SequenceNode::InternalTick() {
    const TaskStatus status = activeChild->Status();
    if (status == TaskStatus::Running || status == TaskStatus::Failure) {
        return status;
    }
    // A child stopped from outside did not succeed, so the sequence fails instead of moving on as
    // it does after Success.
    if (status == TaskStatus::Terminated) {
        return TaskStatus::Failure;
    }
    // With three children, a success at index 2 completes the sequence; at index 0 or 1 the next
    // child is spawned and this node stays Running.
    if (activeChildIndex + 1 >= static_cast<int>(childNodes.size())) {
        return TaskStatus::Success;
    }
    activeChild = childNodes[static_cast<std::size_t>(++activeChildIndex)];
    activeChild->Spawn();
    return TaskStatus::Running;
}

void SequenceNode::InternalTerminate() {
    activeChildIndex = 0;
    if (activeChild != nullptr) {
        activeChild->Terminate();
    }
}

} // namespace Ovreline::Bt::Nodes::Composite
