/*
 * Connects tree nodes to stored variables and to each other's values. Getters and the adder are
 * passive: a connected input pulls on them through GetOutputValue, and that pull may run on
 * through further nodes; spawning or ticking them as tasks throws. Setters and the logging node
 * are tasks that pull their inputs during the tick and succeed at once. ValueOfKind turns a pulled
 * tag into a plain value, and a missing or unsuitable tag becomes the caller's fallback.
 */
#include "Ovreline/Bt/Nodes/Data/DataNodes.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Nbt/NbtCompound.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneManager.h"
#include "Ovreline/Bt/BehaviourTree.h"
#include "Ovreline/Bt/Data/DataContextRegistry.h"
#include "Ovreline/Core/Exceptions/ArgumentOutOfRangeException.h"
#include "Ovreline/Core/Exceptions/InvalidOperationException.h"

#include <fmt/format.h>

namespace Ovreline::Bt::Nodes::Data {

using Engine::NbtTag;
using Engine::NbtTagType;

void ContextDataAccessNode::Read(const Engine::JsonReader& fields) {
    fields.ReadEnum(
        "dataContextScope", dataContextScope,
        {{"Game", DataContextScope::Game}, {"Scene", DataContextScope::Scene}, {"Graph", DataContextScope::Graph}});
    fields.Require("varName", varName);
}

// Returns a borrowed pointer, or null when the registry, the active scene or the context is
// missing. For the Game and Scene scopes it is backed by scopeHold, which the next such call on
// this node replaces, so fetch it anew for each use instead of keeping it.
Bt::Data::DataContext* ContextDataAccessNode::GetDataContextFromScope() const {
    switch (dataContextScope) {
    case DataContextScope::Game: {
        auto registry = Bt::Data::DataContextRegistry::Instance();
        scopeHold = registry ? registry->GetGlobalContext() : nullptr;
        return scopeHold.get();
    }
    case DataContextScope::Scene: {
        auto registry = Bt::Data::DataContextRegistry::Instance();
        auto scene = Engine::SceneManager::GetActiveScene();
        scopeHold = registry && scene ? registry->GetSceneDataContext(scene->GetName()) : nullptr;
        return scopeHold.get();
    }
    case DataContextScope::Graph:
        return Tree()->GetData();
    }
    // Reached when the scope holds a value outside the three cases, such as an enumerator added
    // without a case here.
    throw Core::Exceptions::ArgumentOutOfRangeException(
        "dataContextScope", static_cast<std::int64_t>(dataContextScope),
        fmt::format("{} scope type is unaccounted for. New?", static_cast<int>(dataContextScope)));
}

void SingleGraphValueGetterNode::DeclarePorts(std::vector<PortSpec>& ports) const {
    ports.push_back({std::string(GetValuePortName()), PortDirection::Output, kind});
}

std::shared_ptr<NbtTag> SingleGraphValueGetterNode::GetOutputValue(std::string_view portName) {
    // Only a successful lookup is kept. A variable that does not exist yet is searched for again
    // at the next pull, while a found one is reused until OnGraphReady drops it.
    if (!valueTag) {
        if (auto* context = GetDataContextFromScope()) {
            valueTag = context->Find(varName);
        }
    }
    if (portName != GetValuePortName() || !valueTag) {
        return nullptr;
    }
    // The variable is a compound, and its content sits under the key "value". The key is read at
    // each pull, so a tag replaced inside the cached compound is seen.
    return valueTag->Get("value");
}

namespace {

// Being noreturn, it lets the InternalTick overrides that call it end without a return statement.
[[noreturn]] void NotATask() {
    throw Core::Exceptions::InvalidOperationException("Value Getter Nodes are not supposed to be used as BT Tasks!");
}

} // namespace

void SingleGraphValueGetterNode::InternalSpawn() {
    NotATask();
}
TaskStatus SingleGraphValueGetterNode::InternalTick() {
    NotATask();
}
void SingleGraphValueGetterNode::InternalTerminate() {
    NotATask();
}

namespace {

// Converts a tag to V, or gives nothing when the tag is null or of another type. Numbers accept
// int and float tags alike and are cast, so a float tag of 2.7 read as an int gives 2. There is no
// conversion between numbers, bools and strings: a byte tag does not count as a number, nor an int
// tag as a bool.
template <class V>
std::optional<V> ValueOfKind(const std::shared_ptr<NbtTag>& tag) {
    if (!tag) {
        return std::nullopt;
    }
    if constexpr (std::is_same_v<V, bool>) {
        if (tag->Is<Engine::NbtByte>()) {
            // Only exactly 1 is true; a byte of 2 reads as false.
            return tag->As<Engine::NbtByte>().Value() == 1;
        }
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (tag->Is<Engine::NbtString>()) {
            return tag->As<Engine::NbtString>().Value();
        }
    } else {
        if (tag->Is<Engine::NbtInt>()) {
            return static_cast<V>(tag->As<Engine::NbtInt>().Value());
        }
        if (tag->Is<Engine::NbtFloat>()) {
            return static_cast<V>(tag->As<Engine::NbtFloat>().Value());
        }
    }
    return std::nullopt;
}

} // namespace

template <class V, PortKind Kind>
void SingleGraphValueSetterNode<V, Kind>::Read(const Engine::JsonReader& fields) {
    ContextDataAccessNode::Read(fields);
    fields.Read("default", defaultValue);
}

template <class V, PortKind Kind>
void SingleGraphValueSetterNode<V, Kind>::DeclarePorts(std::vector<PortSpec>& ports) const {
    ports.push_back({"inputValue", PortDirection::Input, Kind});
}

template <class V, PortKind Kind>
TaskStatus SingleGraphValueSetterNode<V, Kind>::InternalTick() {
    // The default also steps in when something is connected but yields no tag or one of an
    // unsuitable type. An int tag of 3 on a float setter is still used, as 3.0.
    const V value = ValueOfKind<V>(ReadInput("inputValue")).value_or(defaultValue);
    // Without a context nothing is written, yet the task succeeds, so a parent cannot tell from
    // the status that the value was dropped.
    if (auto* context = GetDataContextFromScope()) {
        context->Set(varName, value);
    }
    return TaskStatus::Success;
}

// The member templates are defined in this source file, so other files can link only against the
// combinations instantiated here. A setter for a new value type needs its own line, and a branch
// in ValueOfKind if its tag is neither a number, a bool nor a string.
template class SingleGraphValueSetterNode<bool, PortKind::Bool>;
template class SingleGraphValueSetterNode<float, PortKind::Float>;
template class SingleGraphValueSetterNode<std::int32_t, PortKind::Int>;
template class SingleGraphValueSetterNode<std::string, PortKind::String>;

void CompareNumbersNode::DeclarePorts(std::vector<PortSpec>& ports) const {
    ports.push_back({"floatA", PortDirection::Input, PortKind::Float, true});
    ports.push_back({"floatB", PortDirection::Input, PortKind::Float, true});
    ports.push_back({"numberC", PortDirection::Input, PortKind::Number, true});
    ports.push_back({"integerD", PortDirection::Input, PortKind::Int, true});
    ports.push_back({"stringE", PortDirection::Input, PortKind::String, true});
    ports.push_back({"boolF", PortDirection::Input, PortKind::Bool, true});
}

TaskStatus CompareNumbersNode::InternalTick() {
    // Int and float tags both pass, so 2 on "floatA" and 0.5 on "floatB" log a sum of 2.5. An
    // input without a usable number counts as 0.
    auto number = [this](std::string_view port) { return ValueOfKind<float>(ReadInput(port)).value_or(0.0f); };
    auto flag = ReadInput("boolF");
    Engine::Log::Info(fmt::format("Addition is {}", number("floatA") + number("floatB")));
    Engine::Log::Info(fmt::format("Number Port:  {}", number("numberC")));
    Engine::Log::Info(fmt::format("Int Port:  {}", ValueOfKind<std::int32_t>(ReadInput("integerD")).value_or(0)));
    Engine::Log::Info(fmt::format("String Port:  {}", ValueOfKind<std::string>(ReadInput("stringE")).value_or("")));
    // Logs the raw byte instead of going through ValueOfKind<bool>, so a byte of 2 shows as 2 and
    // not as false.
    Engine::Log::Info(fmt::format("Boolean Port:  {}", flag && flag->Is<Engine::NbtByte>()
                                                           ? static_cast<int>(flag->As<Engine::NbtByte>().Value())
                                                           : 0));
    return TaskStatus::Success;
}

void AddNode::DeclarePorts(std::vector<PortSpec>& ports) const {
    ports.push_back({"numberA", PortDirection::Input, PortKind::Number, true});
    ports.push_back({"numberB", PortDirection::Input, PortKind::Number, true});
    ports.push_back({"result", PortDirection::Output, PortKind::Number});
}

std::shared_ptr<NbtTag> AddNode::GetOutputValue(std::string_view portName) {
    if (portName != "result") {
        return nullptr;
    }
    // Each pull recomputes the sum from the inputs: an int 2 and a float 0.5 give 2.5, and if the
    // second yields no number the result is 2. The same tag object is rewritten and returned every
    // time, so a caller that keeps it sees its value change at the next pull.
    resultData->SetValue(ValueOfKind<float>(ReadInput("numberA")).value_or(0.0f) +
                         ValueOfKind<float>(ReadInput("numberB")).value_or(0.0f));
    return resultData;
}

void AddNode::InternalSpawn() {
    NotATask();
}
TaskStatus AddNode::InternalTick() {
    NotATask();
}
void AddNode::InternalTerminate() {
    NotATask();
}

} // namespace Ovreline::Bt::Nodes::Data
