/*
 * Implements the nodes that steer a tree, along with a logging task and a task that moves an
 * object. The steering nodes spawn a child and then watch its status, since the child ticks from
 * the tree's own list; the subtree node is the exception and ticks its inner tree itself. Children
 * are looked up at spawn or when a branch is chosen, and terminating a node passes the stop on to
 * what it runs.
 */
#include "Ovreline/Bt/Nodes/FlowNodes.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Resources.h"
#include "Ovreline/Bt/BehaviourTree.h"
#include "Ovreline/Bt/Exceptions/BtException.h"

#include <fmt/format.h>

namespace Ovreline::Bt::Nodes {

void RootNode::Read(const Engine::JsonReader& fields) {
    fields.ReadEnum("runMode", runMode);
}

void RootNode::DeclarePorts(std::vector<PortSpec>& ports) const {
    ports.push_back({"child", PortDirection::Output, PortKind::Flow, true});
}

void RootNode::InternalSpawn() {
    childNode = GetNext("child");
    // Relies on "child" being a required port; the pointer is not checked.
    childNode->Spawn();
}

TaskStatus RootNode::InternalTick() {
    const TaskStatus status = childNode->Status();
    // In Repeat mode any status other than Running restarts the child, failure included, so the
    // root itself stays Running until it is stopped from outside or interrupted.
    if (status != TaskStatus::Running && runMode == RunMode::Repeat) {
        // A finished child has not been cleaned up yet; Terminate runs its InternalTerminate
        // before the new Spawn sets it up again.
        childNode->Terminate();
        childNode->Spawn();
        return TaskStatus::Running;
    }
    return status;
}

void RootNode::InternalTerminate() {
    if (childNode != nullptr) {
        childNode->Terminate();
    }
}

SubTreeNode::SubTreeNode() = default;
SubTreeNode::~SubTreeNode() = default;

void SubTreeNode::Read(const Engine::JsonReader& fields) {
    std::shared_ptr<BehaviourTree> authored;
    fields.ReadAsset("subTree", authored);
    if (!authored) {
        fields.Fail("subTree", "a subtree node names the tree it runs");
    }
    // A copy of its own, so two nodes running one tree asset never share its state.
    subTree = Engine::Object::Create<BehaviourTree>(*authored);
}

void SubTreeNode::OnGraphReady() {
    subTree->SetParent(Tree());
}

void SubTreeNode::InternalSpawn() {
    // Done at each spawn, and in this order, so a repeated subtree node prepares its tree again
    // before beginning it.
    subTree->Prepare();
    subTree->Begin();
}

TaskStatus SubTreeNode::InternalTick() {
    // The status is read after the tick, so a subtree that finishes now is reported in the same
    // tick.
    subTree->Tick();
    return subTree->Status();
}

void SubTreeNode::InternalTerminate() {
    subTree->Terminate();
}

void InverterNode::DeclarePorts(std::vector<PortSpec>& ports) const {
    ports.push_back({"decorated", PortDirection::Output, PortKind::Flow, true});
}

void InverterNode::InternalSpawn() {
    decoratedChild = GetNext("decorated");
    decoratedChild->Spawn();
}

TaskStatus InverterNode::InternalTick() {
    // A child that reached Failure makes this node succeed at the node's own next tick, and the
    // reverse for Success.
    switch (decoratedChild->Status()) {
    case TaskStatus::Success:
        return TaskStatus::Failure;
    case TaskStatus::Failure:
        return TaskStatus::Success;
    default:
        return TaskStatus::Running;
    }
}

void InverterNode::InternalTerminate() {
    if (decoratedChild != nullptr) {
        decoratedChild->Terminate();
    }
}

void ConditionalBranchNode::DeclarePorts(std::vector<PortSpec>& ports) const {
    // The test hangs on an input port, unlike the two branches, so it is found with GetInput,
    // through the "self" output of the node that serves as the test.
    ports.push_back({"testCase", PortDirection::Input, PortKind::Flow, true});
    ports.push_back({"onSuccess", PortDirection::Output, PortKind::Flow});
    ports.push_back({"onFailure", PortDirection::Output, PortKind::Flow});
}

void ConditionalBranchNode::InternalSpawn() {
    testNode = GetInput("testCase");
    testNode->Spawn();
    // Clears the outcome of an earlier run; otherwise a respawned node would report the old branch
    // instead of waiting for the new test.
    resultIsIn = false;
    resultNode = nullptr;
}

TaskStatus ConditionalBranchNode::InternalTick() {
    // Second phase: once a branch has been spawned, its status is this node's status and the test
    // is no longer consulted.
    if (resultIsIn) {
        return resultNode->Status();
    }
    const TaskStatus test = testNode->Status();
    if (test == TaskStatus::Running) {
        return TaskStatus::Running;
    }
    // A test that was terminated has no outcome to branch on, so the node throws instead of
    // picking a side.
    if (test != TaskStatus::Success && test != TaskStatus::Failure) {
        throw Exceptions::IllegalReturnStatusException(fmt::format(
            "Cannot deal with status {} at this point! Expected Success or Failure", Engine::EnumToString(test)));
    }
    resultNode = GetNext(test == TaskStatus::Success ? "onSuccess" : "onFailure");
    // The missing branch counts as success whatever the test said: a failed test with nothing on
    // "onFailure" still yields Success.
    if (resultNode == nullptr) {
        return TaskStatus::Success;
    }
    resultNode->Spawn();
    resultIsIn = true;
    // The branch has just been spawned, so its result is picked up from the next tick on.
    return TaskStatus::Running;
}

void ConditionalBranchNode::InternalTerminate() {
    if (resultNode != nullptr) {
        resultNode->Terminate();
    }
}

void FlowDebug::Read(const Engine::JsonReader& fields) {
    fields.Read("displayName", displayName);
    fields.Read("returnSuccess", returnSuccess);
}

void FlowDebug::InternalSpawn() {
    Engine::Log::Info("Internal Spawn " + displayName);
}

TaskStatus FlowDebug::InternalTick() {
    if (returnSuccess) {
        Engine::Log::Info("Return success from " + displayName);
        return TaskStatus::Success;
    }
    Engine::Log::Info("Return failure from " + displayName);
    return TaskStatus::Failure;
}

// Logged when the node is terminated, not when it finishes, so this line can come well after the
// returned result.
void FlowDebug::InternalTerminate() {
    Engine::Log::Info("Internal Terminate " + displayName);
}

void MoveSceneObjectNode::Read(const Engine::JsonReader& fields) {
    fields.Require("toMove", toMove);
    fields.Require("moveTarget", moveTarget);
}

TaskStatus MoveSceneObjectNode::InternalTick() {
    auto& store = Tree()->VolatileData();
    // The names are resolved at each tick, so an object stored under the same name after loading
    // is the one used.
    auto moved = store.Get(toMove);
    auto target = store.Get(moveTarget);
    // If either object is missing nothing moves, and the task still succeeds; the store warns
    // about a name it does not know.
    if (moved && target) {
        moved->SetPosition(target->GetPosition());
    }
    return TaskStatus::Success;
}

} // namespace Ovreline::Bt::Nodes
