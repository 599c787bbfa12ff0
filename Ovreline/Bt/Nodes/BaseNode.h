#pragma once

#include "Engine/Data/Nbt/NbtTag.h"
#include "Ovreline/Bt/TaskStatus.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class JsonReader;
}

namespace Ovreline::Bt {

class BehaviourTree;
namespace Data {
class DataContext;
}

enum class PortDirection { Input, Output };
/// What a port carries: the flow of control (parent to child) or a value as an NBT tag. A number port takes an
/// int or a float.
enum class PortKind { Flow, Bool, Int, Float, Number, String };

struct PortSpec {
    std::string name;
    PortDirection direction = PortDirection::Input;
    PortKind kind = PortKind::Flow;
    /// The graph cannot run without a connection here: a load-time error.
    bool required = false;
};

namespace Nodes {

/// A node of a behaviour tree. Tasks are spawned (Running), ticked each frame from the tree's tick list until
/// they finish, and terminated; value nodes only answer the ports other nodes pull from. Every node has the flow
/// input "parent", by which its parent reaches it, "interruptor": a connected interruptor is ticked with the
/// node and, once it succeeds, fails the node and stops what the node started, and the flow output "self", by
/// which a node serves as another's interruptor or test case.
class BaseNode {
public:
    BaseNode() = default;
    virtual ~BaseNode() = default;
    BaseNode(const BaseNode&) = delete;
    BaseNode& operator=(const BaseNode&) = delete;

    /// The node's id in its graph.
    const std::string& GetName() const { return name; }
    BehaviourTree* Tree() const { return tree; }
    TaskStatus Status() const { return status; }
    bool IsTerminated() const { return status == TaskStatus::Terminated; }

    void Spawn();
    void Tick();
    void Terminate();

    /// The node at the far end of the named port's first connection, or null.
    BaseNode* GetInput(std::string_view portName) const;
    BaseNode* GetNext(std::string_view portName) const;

    /// The kind's authored fields; the graph loader calls it once.
    virtual void Read(const Engine::JsonReader& fields);
    /// The kind's ports after "parent", "interruptor" and "self".
    virtual void DeclarePorts(std::vector<PortSpec>& ports) const;
    /// The value of one of this node's output ports, pulled by a connected input; none for flow ports.
    virtual std::shared_ptr<Engine::NbtTag> GetOutputValue(std::string_view portName);
    /// Called once the whole graph is connected (value nodes refresh what they cache).
    virtual void OnGraphReady() {}

protected:
    virtual void InternalSpawn() = 0;
    virtual TaskStatus InternalTick() = 0;
    virtual void InternalTerminate() = 0;

    void SetStatus(TaskStatus value) { status = value; }
    BaseNode* GetInterruptor() const { return GetInput("interruptor"); }
    /// Pulls the value connected to a data input; none when nothing is connected.
    std::shared_ptr<Engine::NbtTag> ReadInput(std::string_view portName) const;
    Data::DataContext* GlobalContext() const;

private:
    friend class Ovreline::Bt::BehaviourTree;

    std::string name;
    BehaviourTree* tree = nullptr;
    BaseNode* interruptorNode = nullptr;
    bool hasInterruptor = false;
    TaskStatus status = TaskStatus::Uninitialised;
};

} // namespace Nodes
} // namespace Ovreline::Bt
