#pragma once

#include "Engine/Data/Nbt/NbtTag.h"
#include "Ovreline/Bt/Data/DataContext.h"
#include "Ovreline/Bt/Nodes/BaseNode.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ovreline::Bt::Nodes::Data {

using Bt::Data::DataContextScope;

/// Reads or writes one variable ("varName") of the context its scope names: the game's, the active scene's
/// (from the data-context registry) or the tree's own.
class ContextDataAccessNode : public BaseNode {
public:
    DataContextScope dataContextScope = DataContextScope::Graph;
    std::string varName;

    void Read(const Engine::JsonReader& fields) override;
    Bt::Data::DataContext* GetDataContextFromScope() const;

protected:
    // Keeps the registry's asset alive while a context of it is in use.
    mutable std::shared_ptr<Bt::Data::DataContext> scopeHold;
};

/// A variable's value on the output port "value"; a value source, never a task.
class SingleGraphValueGetterNode : public ContextDataAccessNode {
public:
    explicit SingleGraphValueGetterNode(PortKind valueKind) : kind(valueKind) {}

    void DeclarePorts(std::vector<PortSpec>& ports) const override;
    std::shared_ptr<Engine::NbtTag> GetOutputValue(std::string_view portName) override;
    void OnGraphReady() override { valueTag.reset(); }
    static constexpr std::string_view GetValuePortName() { return "value"; }

protected:
    void InternalSpawn() override;
    TaskStatus InternalTick() override;
    void InternalTerminate() override;

private:
    PortKind kind;
    std::shared_ptr<Engine::NbtCompound> valueTag;
};

class GetBooleanNode : public SingleGraphValueGetterNode {
public:
    GetBooleanNode() : SingleGraphValueGetterNode(PortKind::Bool) {}
};
class GetFloatNode : public SingleGraphValueGetterNode {
public:
    GetFloatNode() : SingleGraphValueGetterNode(PortKind::Float) {}
};
class GetIntNode : public SingleGraphValueGetterNode {
public:
    GetIntNode() : SingleGraphValueGetterNode(PortKind::Int) {}
};
class GetStringNode : public SingleGraphValueGetterNode {
public:
    GetStringNode() : SingleGraphValueGetterNode(PortKind::String) {}
};

/// Writes the value read on "inputValue" (or its authored "default" when nothing is connected) and succeeds.
template <class V, PortKind Kind>
class SingleGraphValueSetterNode : public ContextDataAccessNode {
public:
    V defaultValue{};

    void Read(const Engine::JsonReader& fields) override;
    void DeclarePorts(std::vector<PortSpec>& ports) const override;
    V GetDefaultValue() const { return defaultValue; }
    void SetDefaultValue(V value) { defaultValue = std::move(value); }

protected:
    void InternalSpawn() override {}
    TaskStatus InternalTick() override;
    void InternalTerminate() override {}
};

using SetBooleanNode = SingleGraphValueSetterNode<bool, PortKind::Bool>;
using SetFloatNode = SingleGraphValueSetterNode<float, PortKind::Float>;
using SetIntNode = SingleGraphValueSetterNode<std::int32_t, PortKind::Int>;
using SetStringNode = SingleGraphValueSetterNode<std::string, PortKind::String>;

/// Logs its six inputs and succeeds: a check that values reach a node.
class CompareNumbersNode : public BaseNode {
public:
    void DeclarePorts(std::vector<PortSpec>& ports) const override;

protected:
    void InternalSpawn() override {}
    TaskStatus InternalTick() override;
    void InternalTerminate() override {}
};

/// "result" = "numberA" + "numberB", as floats: a value source.
class AddNode : public BaseNode {
public:
    void DeclarePorts(std::vector<PortSpec>& ports) const override;
    std::shared_ptr<Engine::NbtTag> GetOutputValue(std::string_view portName) override;

protected:
    void InternalSpawn() override;
    TaskStatus InternalTick() override;
    void InternalTerminate() override;

private:
    std::shared_ptr<Engine::NbtFloat> resultData = std::make_shared<Engine::NbtFloat>();
};

} // namespace Ovreline::Bt::Nodes::Data
