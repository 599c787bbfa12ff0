#pragma once

#include "Engine/Data/Nbt/NbtTag.h"
#include "Ovreline/Bt/Nodes/BaseNode.h"

#include <memory>

namespace Ovreline::Bt::Nodes::Logic {

enum class BooleanComparison { Equal = 0, NotEqual = 1 };

/// Picks its "whenTrue" or "whenFalse" child once, at its first tick, and then reports that child's status.
/// A boolean is true only as the byte 1.
class BooleanBranchNode : public BaseNode {
public:
    void DeclarePorts(std::vector<PortSpec>& ports) const override;

protected:
    void InternalSpawn() override;
    TaskStatus InternalTick() override;
    void InternalTerminate() override;
    /// Whether to take "whenTrue", from the inputs read at spawn.
    virtual bool PickTrue() const = 0;
    static bool IsOne(const std::shared_ptr<Engine::NbtTag>& tag);
    static bool IsZero(const std::shared_ptr<Engine::NbtTag>& tag);

private:
    BaseNode* childWhenTrue = nullptr;
    BaseNode* childWhenFalse = nullptr;
    BaseNode* activeChild = nullptr;
    bool isRunning = false;
};

/// Takes "whenTrue" when "testValue" is the byte 1 (a byte 2 is not true).
class IsTrueNode : public BooleanBranchNode {
public:
    void DeclarePorts(std::vector<PortSpec>& ports) const override;

protected:
    void InternalSpawn() override;
    bool PickTrue() const override { return IsOne(testValueTag); }

private:
    std::shared_ptr<Engine::NbtTag> testValueTag;
};

/// Takes "whenTrue" when "testValue" is the byte 0.
class IsFalseNode : public BooleanBranchNode {
public:
    void DeclarePorts(std::vector<PortSpec>& ports) const override;

protected:
    void InternalSpawn() override;
    bool PickTrue() const override { return IsZero(testValueTag); }

private:
    std::shared_ptr<Engine::NbtTag> testValueTag;
};

/// Takes "whenTrue" when "lhs" and "rhs" are equally true (Equal) or differ (NotEqual).
class CompareBooleanNode : public BooleanBranchNode {
public:
    BooleanComparison is = BooleanComparison::Equal;

    void Read(const Engine::JsonReader& fields) override;
    void DeclarePorts(std::vector<PortSpec>& ports) const override;

protected:
    void InternalSpawn() override;
    bool PickTrue() const override;

private:
    std::shared_ptr<Engine::NbtTag> lhsTag;
    std::shared_ptr<Engine::NbtTag> rhsTag;
};

} // namespace Ovreline::Bt::Nodes::Logic
