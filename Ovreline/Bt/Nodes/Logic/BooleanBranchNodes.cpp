/*
 * Routes a behaviour tree down one of two children according to boolean tags. At spawn a node
 * takes its input tags, then the shared base looks up both children; the first tick asks PickTrue
 * for a side, spawns that child and answers Running, and later ticks pass on the child's status.
 * The choice therefore holds until the node is terminated or spawned again.
 */
#include "Ovreline/Bt/Nodes/Logic/BooleanBranchNodes.h"

#include "Engine/Data/JsonReader.h"
#include "Ovreline/Core/Exceptions/ArgumentOutOfRangeException.h"

namespace Ovreline::Bt::Nodes::Logic {

void BooleanBranchNode::DeclarePorts(std::vector<PortSpec>& ports) const {
    ports.push_back({"whenTrue", PortDirection::Output, PortKind::Flow, true});
    ports.push_back({"whenFalse", PortDirection::Output, PortKind::Flow, true});
}

bool BooleanBranchNode::IsOne(const std::shared_ptr<Engine::NbtTag>& tag) {
    return tag && tag->Is<Engine::NbtByte>() && tag->As<Engine::NbtByte>().Value() == 1;
}

// Not the opposite of IsOne: a missing tag, a tag of another type or a byte 2 fails both tests, so
// IsTrueNode and IsFalseNode would each take "whenFalse" for it.
bool BooleanBranchNode::IsZero(const std::shared_ptr<Engine::NbtTag>& tag) {
    return tag && tag->Is<Engine::NbtByte>() && tag->As<Engine::NbtByte>().Value() == 0;
}

void BooleanBranchNode::InternalSpawn() {
    childWhenTrue = GetNext("whenTrue");
    childWhenFalse = GetNext("whenFalse");
    // Clearing the choice here makes a node that is spawned again decide afresh from its new
    // inputs.
    activeChild = nullptr;
    isRunning = false;
}

TaskStatus BooleanBranchNode::InternalTick() {
    if (!isRunning) {
        activeChild = PickTrue() ? childWhenTrue : childWhenFalse;
        activeChild->Spawn();
        isRunning = true;
        // The child has only been spawned at this point, so its status is first reported on the
        // next tick.
        return TaskStatus::Running;
    }
    return activeChild->Status();
}

void BooleanBranchNode::InternalTerminate() {
    activeChild = nullptr;
    isRunning = false;
}

void IsTrueNode::DeclarePorts(std::vector<PortSpec>& ports) const {
    ports.push_back({"testValue", PortDirection::Input, PortKind::Bool, true});
    BooleanBranchNode::DeclarePorts(ports);
}

void IsTrueNode::InternalSpawn() {
    testValueTag = ReadInput("testValue");
    BooleanBranchNode::InternalSpawn();
}

void IsFalseNode::DeclarePorts(std::vector<PortSpec>& ports) const {
    ports.push_back({"testValue", PortDirection::Input, PortKind::Bool, true});
    BooleanBranchNode::DeclarePorts(ports);
}

void IsFalseNode::InternalSpawn() {
    testValueTag = ReadInput("testValue");
    BooleanBranchNode::InternalSpawn();
}

void CompareBooleanNode::Read(const Engine::JsonReader& fields) {
    fields.ReadEnum("is", is, {{"Equal", BooleanComparison::Equal}, {"NotEqual", BooleanComparison::NotEqual}});
}

void CompareBooleanNode::DeclarePorts(std::vector<PortSpec>& ports) const {
    ports.push_back({"lhs", PortDirection::Input, PortKind::Bool, true});
    ports.push_back({"rhs", PortDirection::Input, PortKind::Bool, true});
    BooleanBranchNode::DeclarePorts(ports);
}

void CompareBooleanNode::InternalSpawn() {
    lhsTag = ReadInput("lhs");
    rhsTag = ReadInput("rhs");
    BooleanBranchNode::InternalSpawn();
}

bool CompareBooleanNode::PickTrue() const {
    // Compares truth, not raw bytes: lhs 2 and rhs 0 both fail IsOne, giving false == false, so
    // Equal takes "whenTrue". A missing tag likewise counts as not true.
    const bool same = IsOne(lhsTag) == IsOne(rhsTag);
    switch (is) {
    case BooleanComparison::Equal:
        return same;
    case BooleanComparison::NotEqual:
        return !same;
    }
    // Reached only when the field holds a number outside the enumerators, such as one cast from an
    // integer.
    throw Core::Exceptions::ArgumentOutOfRangeException("is", static_cast<std::int64_t>(is),
                                                        "unknown boolean comparison");
}

} // namespace Ovreline::Bt::Nodes::Logic
