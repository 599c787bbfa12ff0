/*
 * Runs the life cycle shared by the nodes: Spawn, Tick and Terminate keep the status and the
 * tree's tick list in step and call the Internal hooks of the concrete node. Links to other nodes
 * are resolved through the owning tree, both for control flow and for values pulled by ReadInput.
 * A node that finishes leaves the tick list but keeps its Success or Failure for its parent to
 * read; its cleanup runs when Terminate is called.
 */
#include "Ovreline/Bt/Nodes/BaseNode.h"

#include "Engine/Core/Log.h"
#include "Ovreline/Bt/BehaviourTree.h"
#include "Ovreline/Bt/Exceptions/BtException.h"

namespace Ovreline::Bt::Nodes {

void BaseNode::Read(const Engine::JsonReader& fields) {
    (void)fields;
}

void BaseNode::DeclarePorts(std::vector<PortSpec>& ports) const {
    (void)ports;
}

std::shared_ptr<Engine::NbtTag> BaseNode::GetOutputValue(std::string_view portName) {
    (void)portName;
    return nullptr;
}

BaseNode* BaseNode::GetInput(std::string_view portName) const {
    return tree != nullptr ? tree->FollowInput(*this, portName, nullptr) : nullptr;
}

BaseNode* BaseNode::GetNext(std::string_view portName) const {
    return tree != nullptr ? tree->FollowOutput(*this, portName) : nullptr;
}

std::shared_ptr<Engine::NbtTag> BaseNode::ReadInput(std::string_view portName) const {
    if (tree == nullptr) {
        return nullptr;
    }
    // The source may have several outputs, so the tree also reports which port the connection
    // leaves from, and that port is the one asked for its value.
    std::string fromPort;
    BaseNode* source = tree->FollowInput(*this, portName, &fromPort);
    return source != nullptr ? source->GetOutputValue(fromPort) : nullptr;
}

Data::DataContext* BaseNode::GlobalContext() const {
    return tree != nullptr ? tree->GetData() : nullptr;
}

void BaseNode::Spawn() {
    status = TaskStatus::Running;
    interruptorNode = GetInterruptor();
    hasInterruptor = interruptorNode != nullptr;
    if (hasInterruptor) {
        // Its owner ticks it: it never joins the tick list.
        interruptorNode->status = TaskStatus::Running;
        interruptorNode->InternalSpawn();
    }
    // Requested before InternalSpawn, which may spawn children, so a parent's request comes ahead
    // of theirs.
    tree->RequestTickableInsertion(*this);
    InternalSpawn();
}

void BaseNode::Tick() {
    // A late tick must not run the node again, since the result would overwrite Terminated.
    if (status == TaskStatus::Terminated) {
        return;
    }
    TaskStatus next;
    // The interruptor goes first, so on the tick it succeeds this node's own InternalTick is
    // skipped. Any other result from it is ignored.
    if (hasInterruptor && interruptorNode->InternalTick() == TaskStatus::Success) {
        Engine::Log::Info("Node " + name + " was interrupted by " + interruptorNode->name + ".");
        tree->RequestTickableRemoval(*this);
        interruptorNode->InternalTerminate();
        // What this node started stops with it, so nothing below it runs on unwatched.
        InternalTerminate();
        next = TaskStatus::Failure;
    } else {
        next = InternalTick();
        // These two are life-cycle states, not results of a tick. The throw leaves the previous
        // status in place.
        if (next == TaskStatus::Uninitialised || next == TaskStatus::Terminated) {
            throw Exceptions::IllegalReturnStatusException(Engine::EnumToString(next) +
                                                           " cannot be returned by BaseNode.InternalTick()");
        }
        if (next != TaskStatus::Running) {
            tree->RequestTickableRemoval(*this);
        }
    }
    status = next;
}

void BaseNode::Terminate() {
    // Only Terminated stops here: a node that already finished with Success or Failure still gets
    // its InternalTerminate, and so does one that was never spawned, which is why the hooks check
    // their child pointers for null.
    if (status == TaskStatus::Terminated) {
        return;
    }
    status = TaskStatus::Terminated;
    tree->RequestTickableRemoval(*this);
    InternalTerminate();
}

} // namespace Ovreline::Bt::Nodes
