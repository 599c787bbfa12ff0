#pragma once

#include "Ovreline/Bt/Nodes/BaseNode.h"

#include <memory>
#include <string>

namespace Ovreline::Bt {
class BehaviourTree;
}

namespace Ovreline::Bt::Nodes {

/// The entry of a tree: runs its "child"; in Repeat mode it starts the child again each time it finishes.
class RootNode : public BaseNode {
public:
    RunMode runMode = RunMode::HoldAtEnd;

    void Read(const Engine::JsonReader& fields) override;
    void DeclarePorts(std::vector<PortSpec>& ports) const override;

protected:
    void InternalSpawn() override;
    TaskStatus InternalTick() override;
    void InternalTerminate() override;

private:
    BaseNode* childNode = nullptr;
};

/// Runs another tree (named by "subTree", a tree asset) as one task, on a copy of its own.
class SubTreeNode : public BaseNode {
public:
    SubTreeNode();
    ~SubTreeNode() override;

    void Read(const Engine::JsonReader& fields) override;
    void OnGraphReady() override;
    BehaviourTree* SubTree() const { return subTree.get(); }

protected:
    void InternalSpawn() override;
    TaskStatus InternalTick() override;
    void InternalTerminate() override;

private:
    std::shared_ptr<BehaviourTree> subTree;
};

/// Swaps the success and failure of its "decorated" child; anything else is Running. The child ticks in its
/// own place of the tick list, once a frame; the inverter reads what it reached.
class InverterNode : public BaseNode {
public:
    void DeclarePorts(std::vector<PortSpec>& ports) const override;

protected:
    void InternalSpawn() override;
    TaskStatus InternalTick() override;
    void InternalTerminate() override;

private:
    BaseNode* decoratedChild = nullptr;
};

/// Runs its "testCase" node, then the branch "onSuccess" or "onFailure" for the result; an unconnected branch
/// succeeds at once.
class ConditionalBranchNode : public BaseNode {
public:
    void DeclarePorts(std::vector<PortSpec>& ports) const override;

protected:
    void InternalSpawn() override;
    TaskStatus InternalTick() override;
    void InternalTerminate() override;

private:
    BaseNode* testNode = nullptr;
    BaseNode* resultNode = nullptr;
    bool resultIsIn = false;
};

/// Logs its life cycle and finishes at once, with success or failure as authored.
class FlowDebug : public BaseNode {
public:
    std::string displayName;
    bool returnSuccess = true;

    void Read(const Engine::JsonReader& fields) override;

protected:
    void InternalSpawn() override;
    TaskStatus InternalTick() override;
    void InternalTerminate() override;
};

/// Puts one object at another's position. Both are named in the tree's volatile store ("toMove",
/// "moveTarget"), since a data file cannot hold scene objects.
class MoveSceneObjectNode : public BaseNode {
public:
    std::string toMove;
    std::string moveTarget;

    void Read(const Engine::JsonReader& fields) override;

protected:
    void InternalSpawn() override {}
    TaskStatus InternalTick() override;
    void InternalTerminate() override {}
};

} // namespace Ovreline::Bt::Nodes
