#pragma once

#include "Ovreline/Bt/Nodes/BaseNode.h"

#include <vector>

namespace Ovreline::Bt::Nodes::Composite {

/// A node with ordered children on the output ports "children 0", "children 1", ...; every node connected to
/// a port counts, in connection order.
class NodeWithChildren : public BaseNode {
public:
    static constexpr int MaxChildPorts = 64;

    void DeclarePorts(std::vector<PortSpec>& ports) const override;
    const std::vector<BaseNode*>& ChildNodes() const { return childNodes; }

protected:
    /// Collects the children; the composites call it first in their spawn.
    void InternalSpawn() override;

    std::vector<BaseNode*> childNodes;
};

/// Tries its children in order until one succeeds.
class SelectorNode : public NodeWithChildren {
protected:
    void InternalSpawn() override;
    TaskStatus InternalTick() override;
    void InternalTerminate() override;

private:
    int activeChildIndex = 0;
    BaseNode* activeChild = nullptr;
};

/// Runs its children in order until one fails.
class SequenceNode : public NodeWithChildren {
protected:
    void InternalSpawn() override;
    TaskStatus InternalTick() override;
    void InternalTerminate() override;

private:
    int activeChildIndex = 0;
    BaseNode* activeChild = nullptr;
};

} // namespace Ovreline::Bt::Nodes::Composite
