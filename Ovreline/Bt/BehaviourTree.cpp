/*
 * Turns a JSON graph into linked nodes and runs it tick by tick. Build makes the nodes, joins
 * their ports, refuses graphs that could spawn or pull values for ever, and only then tells the
 * nodes that the graph is ready. At run time the first Tick spawns the root, and later ones work
 * through a list of tickable nodes that changes only between passes, by way of two queues.
 * Connections and run lists hold plain pointers into `nodes`, so they must be cleared whenever the
 * nodes are replaced.
 */
#include "Ovreline/Bt/BehaviourTree.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/JsonReader.h"
#include "Ovreline/Bt/Nodes/Composite/CompositeNodes.h"
#include "Ovreline/Bt/Nodes/Data/DataNodes.h"
#include "Ovreline/Bt/Nodes/FlowNodes.h"
#include "Ovreline/Bt/Nodes/Logic/BooleanBranchNodes.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace Ovreline::Bt {

using Nodes::BaseNode;

namespace {

// One table shared by all trees, filled with the built-in kinds on first use and extended by
// RegisterNodeKind.
std::map<std::string, BehaviourTree::NodeFactory, std::less<>>& Kinds() {
    static std::map<std::string, BehaviourTree::NodeFactory, std::less<>> kinds = [] {
        std::map<std::string, BehaviourTree::NodeFactory, std::less<>> built;
        // The null pointer is never followed; it only tells the lambda which type T to make.
        auto add = [&built]<class T>(const char* kind, T*) { built[kind] = [] { return std::make_unique<T>(); }; };
        add("RootNode", static_cast<Nodes::RootNode*>(nullptr));
        add("SubTreeNode", static_cast<Nodes::SubTreeNode*>(nullptr));
        add("SelectorNode", static_cast<Nodes::Composite::SelectorNode*>(nullptr));
        add("SequenceNode", static_cast<Nodes::Composite::SequenceNode*>(nullptr));
        add("ConditionalBranchNode", static_cast<Nodes::ConditionalBranchNode*>(nullptr));
        add("InverterNode", static_cast<Nodes::InverterNode*>(nullptr));
        add("FlowDebug", static_cast<Nodes::FlowDebug*>(nullptr));
        add("MoveSceneObjectNode", static_cast<Nodes::MoveSceneObjectNode*>(nullptr));
        add("GetBooleanNode", static_cast<Nodes::Data::GetBooleanNode*>(nullptr));
        add("GetFloatNode", static_cast<Nodes::Data::GetFloatNode*>(nullptr));
        add("GetIntNode", static_cast<Nodes::Data::GetIntNode*>(nullptr));
        add("GetStringNode", static_cast<Nodes::Data::GetStringNode*>(nullptr));
        add("SetBooleanNode", static_cast<Nodes::Data::SetBooleanNode*>(nullptr));
        add("SetFloatNode", static_cast<Nodes::Data::SetFloatNode*>(nullptr));
        add("SetIntNode", static_cast<Nodes::Data::SetIntNode*>(nullptr));
        add("SetStringNode", static_cast<Nodes::Data::SetStringNode*>(nullptr));
        add("CompareBooleanNode", static_cast<Nodes::Logic::CompareBooleanNode*>(nullptr));
        add("IsTrueNode", static_cast<Nodes::Logic::IsTrueNode*>(nullptr));
        add("IsFalseNode", static_cast<Nodes::Logic::IsFalseNode*>(nullptr));
        add("CompareNumbersNode", static_cast<Nodes::Data::CompareNumbersNode*>(nullptr));
        add("AddNode", static_cast<Nodes::Data::AddNode*>(nullptr));
        return built;
    }();
    return kinds;
}

// The trees being built on this thread, outermost first: a subtree naming one of them would copy itself
// for ever.
std::vector<std::string>& BuildStack() {
    // One stack per thread, so trees built at the same time on different threads do not take each
    // other for their own ancestors.
    thread_local std::vector<std::string> stack;
    return stack;
}

// The three flow ports every node has come first, then those the node declares. The list is made
// anew for each call, so callers must keep it while they hold a pointer from FindPort.
std::vector<PortSpec> PortsOf(const BaseNode& node) {
    std::vector<PortSpec> ports{{"parent", PortDirection::Input, PortKind::Flow},
                                {"interruptor", PortDirection::Input, PortKind::Flow},
                                {"self", PortDirection::Output, PortKind::Flow}};
    node.DeclarePorts(ports);
    return ports;
}

// The first match wins, so a declared port named like one of the three common ones would never be
// found.
const PortSpec* FindPort(const std::vector<PortSpec>& ports, std::string_view name) {
    auto at = std::find_if(ports.begin(), ports.end(), [name](const PortSpec& p) { return p.name == name; });
    return at != ports.end() ? &*at : nullptr;
}

// Flow joins only flow. Number joins Int and Float in either direction, but Int and Float do not
// join each other directly: Int into Number fits, Int into Float does not.
bool KindsFit(PortKind from, PortKind to) {
    if (from == PortKind::Flow || to == PortKind::Flow) {
        return from == to;
    }
    if (to == PortKind::Number) {
        return from == PortKind::Number || from == PortKind::Int || from == PortKind::Float;
    }
    if (from == PortKind::Number) {
        return to == PortKind::Int || to == PortKind::Float;
    }
    return from == to;
}

} // namespace

BehaviourTree::BehaviourTree() : volatileData(std::make_unique<Data::VolatileDataStore>()) {}

// Nodes and connections point into the other tree, so they are not copied; the graph is built
// again from the kept source. The volatile data starts empty, and so does the graph when there is
// no source.
BehaviourTree::BehaviourTree(const BehaviourTree& other)
    : DataAsset(other), volatileData(std::make_unique<Data::VolatileDataStore>()), source(other.source),
      sourceFile(other.sourceFile) {
    if (other.dataContext) {
        dataContext = other.dataContext;
    }
    if (!source.is_null()) {
        Build();
    }
}

BehaviourTree::~BehaviourTree() = default;

void BehaviourTree::RegisterNodeKind(std::string kind, NodeFactory make) {
    // A kind already in the table is replaced, built-in ones included. Trees built earlier keep
    // the nodes they have.
    Kinds()[std::move(kind)] = std::move(make);
}

void BehaviourTree::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.ReadAsset("dataContext", dataContext);
    // Kept after the build, because a copy of this tree builds its own nodes from it.
    source = fields.GetJson();
    sourceFile = fields.GetFile();
    Build();
    // Build reads the graph from its own copy of the source, so these keys count as read here.
    fields.Has("nodes");
    fields.Has("connections");
}

void BehaviourTree::Load(const nlohmann::json& graph, const std::string& file) {
    Engine::JsonReader fields(graph, file);
    Read(fields);
}

void BehaviourTree::Build() {
    // Comes before the nodes are destroyed, since the root and the run lists point at them.
    Reset();
    nodes.clear();
    connections.clear();
    const Engine::JsonReader fields(source, sourceFile);
    auto fail = [&](const std::string& node, const std::string& problem) {
        throw Engine::DataError(fmt::format("{}: node \"{}\": {}", sourceFile, node, problem));
    };

    auto& stack = BuildStack();
    // Checked before this tree joins the stack, or it would find itself. If "Patrol" holds "Chase"
    // and "Chase" holds "Patrol", the second "Patrol" finds its name in [Patrol, Chase] and is
    // refused. Trees without a name cannot be told apart, so they are let through.
    if (std::find(stack.begin(), stack.end(), GetName()) != stack.end() && !GetName().empty()) {
        throw Engine::DataError(fmt::format("{}: the tree \"{}\" contains itself as a subtree", sourceFile, GetName()));
    }
    stack.push_back(GetName());
    // The destructor takes the name off on every way out. Left behind by a failed build, it would
    // make the next build of the same tree look like a loop.
    struct Pop {
        std::vector<std::string>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{stack};

    if (!source.contains("nodes") || !source["nodes"].is_array()) {
        fields.Fail("nodes", "a tree needs a list of nodes");
    }
    if (source["nodes"].size() > MaxNodes) {
        fields.Fail("nodes", fmt::format("more than {} nodes", MaxNodes));
    }
    // The pointers stay good while `nodes` grows, because the vector moves its owning pointers and
    // not the nodes.
    std::unordered_map<std::string, BaseNode*> byId;
    fields.ReadObjects("nodes", [&](const Engine::JsonReader& entry, std::size_t index) {
        std::string id;
        std::string kind;
        entry.Require("id", id);
        entry.Require("kind", kind);
        if (id.empty()) {
            entry.Fail("id", "a node needs an id");
        }
        if (byId.contains(id)) {
            fail(id, "a second node has this id");
        }
        auto make = Kinds().find(kind);
        if (make == Kinds().end()) {
            fail(id, "unknown node kind \"" + kind + "\"");
        }
        auto node = make->second();
        // Name and tree are set before Read, so the node already knows both while it reads its
        // fields.
        node->name = id;
        node->tree = this;
        try {
            node->Read(entry);
        } catch (const Engine::DataError& error) {
            // Thrown again with the file and the node's id in front.
            fail(id, error.what());
        }
        byId[id] = node.get();
        nodes.push_back(std::move(node));
        (void)index;
    });

    // Cuts at the first dot: "move.out.x" is port "out.x" of node "move", so a node with a dot in
    // its id cannot be connected. "move", ".out" and "move." are all refused.
    auto split = [&](const std::string& end, const std::string& at) {
        auto dot = end.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == end.size()) {
            fields.Fail(at, "\"" + end + "\" is not \"node.port\"");
        }
        std::string id = end.substr(0, dot);
        auto found = byId.find(id);
        if (found == byId.end()) {
            fields.Fail(at, "no node \"" + id + "\"");
        }
        return std::pair<BaseNode*, std::string>(found->second, end.substr(dot + 1));
    };
    fields.ReadObjects("connections", [&](const Engine::JsonReader& entry, std::size_t index) {
        std::string from;
        std::string to;
        entry.Require("from", from);
        entry.Require("to", to);
        const std::string at = fmt::format("connections[{}]", index);
        auto [fromNode, fromPort] = split(from, at);
        auto [toNode, toPort] = split(to, at);
        // Held in named locals because `out` and `in` below point into them.
        const auto fromPorts = PortsOf(*fromNode);
        const auto toPorts = PortsOf(*toNode);
        const PortSpec* out = FindPort(fromPorts, fromPort);
        const PortSpec* in = FindPort(toPorts, toPort);
        // A port that exists but faces the wrong way is reported like one that is missing.
        if (out == nullptr || out->direction != PortDirection::Output) {
            fail(fromNode->name, "no output port \"" + fromPort + "\"");
        }
        if (in == nullptr || in->direction != PortDirection::Input) {
            fail(toNode->name, "no input port \"" + toPort + "\"");
        }
        if (!KindsFit(out->kind, in->kind)) {
            fail(toNode->name, "port \"" + toPort + "\" cannot take what \"" + from + "\" gives");
        }
        connections.push_back({fromNode, fromPort, toNode, toPort});
    });

    // Required ports, and children connected more than one way round.
    bool hasRoot = false;
    for (const auto& node : nodes) {
        hasRoot = hasRoot || dynamic_cast<Nodes::RootNode*>(node.get()) != nullptr;
        for (const PortSpec& port : PortsOf(*node)) {
            if (!port.required) {
                continue;
            }
            bool connected = std::any_of(connections.begin(), connections.end(), [&](const Connection& c) {
                // An output port counts as connected by a link leaving it, an input port by a link
                // arriving.
                return port.direction == PortDirection::Output ? c.from == node.get() && c.fromPort == port.name
                                                               : c.to == node.get() && c.toPort == port.name;
            });
            if (!connected) {
                fail(node->name, "port \"" + port.name + "\" must be connected");
            }
        }
    }
    if (!hasRoot) {
        fields.Fail("nodes", "a tree needs a RootNode");
    }

    // Flow must not lead back to where it came from: spawning would never end. A node spawns what its parent and
    // interruptor links lead to, and a branch also spawns what feeds its test case; a flow output other than
    // "self" wired into a test case spawns the branch in turn.
    enum class Mark { None, Open, Done };
    // Open is a node on the path being followed, so meeting one again is a loop. Done is one
    // already explored: if A leads to B and C, and both lead to D, the second arrival at D is
    // fine. None must stay the first value, since looking up a new node in the map creates it as
    // zero.
    std::unordered_map<const BaseNode*, Mark> marks;
    // Picks out links into flow inputs other than the two common ones, which are the test cases.
    auto intoTestCase = [&](const Connection& c) {
        if (c.toPort == "parent" || c.toPort == "interruptor") {
            return false;
        }
        const auto ports = PortsOf(*c.to);
        const PortSpec* in = FindPort(ports, c.toPort);
        return in != nullptr && in->kind == PortKind::Flow;
    };
    std::function<void(const BaseNode*)> visit = [&](const BaseNode* node) {
        marks[node] = Mark::Open;
        for (const Connection& c : connections) {
            const BaseNode* next = nullptr;
            if (c.from == node && (c.toPort == "parent" || c.toPort == "interruptor")) {
                // Forwards, from a node to the child it spawns.
                next = c.to;
            } else if (c.to == node && intoTestCase(c)) {
                // Backwards, from a branch to the node feeding its test case, which the branch
                // spawns.
                next = c.from;
            } else if (c.from == node && c.fromPort != "self" && intoTestCase(c)) {
                // Forwards again for outputs other than "self". The case above follows the same
                // link backwards, so such a wire is refused on its own: visiting A leads to B, and
                // B leads back to A, which is still open.
                next = c.to;
            }
            if (next == nullptr) {
                continue;
            }
            Mark& mark = marks[next];
            if (mark == Mark::Open) {
                fail(next->name, "the flow from \"" + node->name + "\" leads back to it (a loop)");
            }
            if (mark == Mark::None) {
                visit(next);
            }
        }
        marks[node] = Mark::Done;
    };
    // Started from every node and not just the root, so a loop in a part the root never reaches is
    // refused too.
    for (const auto& node : nodes) {
        if (marks[node.get()] == Mark::None) {
            visit(node.get());
        }
    }
    // Values are pulled through the same links, so a value loop would pull for ever too.
    marks.clear();
    // Runs against the links, from a node to whatever feeds its inputs. An input fed by the node's
    // own output is caught at once, as the node is open by then.
    std::function<void(const BaseNode*)> visitValues = [&](const BaseNode* node) {
        marks[node] = Mark::Open;
        for (const Connection& c : connections) {
            if (c.to != node || c.toPort == "parent" || c.toPort == "interruptor") {
                continue;
            }
            Mark& mark = marks[c.from];
            if (mark == Mark::Open) {
                fail(c.from->name, "its value depends on itself (a loop)");
            }
            if (mark == Mark::None) {
                visitValues(c.from);
            }
        }
        marks[node] = Mark::Done;
    };
    for (const auto& node : nodes) {
        if (marks[node.get()] == Mark::None) {
            visitValues(node.get());
        }
    }

    // A separate last pass, so that a node can follow its links here and find every other node
    // present and every check passed.
    for (const auto& node : nodes) {
        try {
            node->OnGraphReady();
        } catch (const Engine::DataError& error) {
            fail(node->name, error.what());
        }
    }
}

BehaviourTree& BehaviourTree::Root() {
    BehaviourTree* top = this;
    while (top->parent != nullptr) {
        top = top->parent;
    }
    return *top;
}

const BehaviourTree& BehaviourTree::Root() const {
    // The cast only shares the climb above, which changes nothing in the trees it passes.
    return const_cast<BehaviourTree*>(this)->Root();
}

// The first RootNode in the order of the source. A finished Build has made sure there is one; a
// tree never built gives null.
BaseNode* BehaviourTree::GetRootNode() const {
    for (const auto& node : nodes) {
        if (dynamic_cast<Nodes::RootNode*>(node.get()) != nullptr) {
            return node.get();
        }
    }
    return nullptr;
}

BaseNode* BehaviourTree::FindNode(std::string_view id) const {
    for (const auto& node : nodes) {
        if (node->GetName() == id) {
            return node.get();
        }
    }
    return nullptr;
}

// With several links into one port the first in the source counts. `fromPort` is left as it was
// when nothing is connected.
BaseNode* BehaviourTree::FollowInput(const BaseNode& node, std::string_view port, std::string* fromPort) const {
    for (const Connection& c : connections) {
        if (c.to == &node && c.toPort == port) {
            if (fromPort != nullptr) {
                *fromPort = c.fromPort;
            }
            return c.from;
        }
    }
    return nullptr;
}

// Gives only the first link's target; FollowOutputs gives them all, in the order of the source.
BaseNode* BehaviourTree::FollowOutput(const BaseNode& node, std::string_view port) const {
    for (const Connection& c : connections) {
        if (c.from == &node && c.fromPort == port) {
            return c.to;
        }
    }
    return nullptr;
}

std::vector<BaseNode*> BehaviourTree::FollowOutputs(const BaseNode& node, std::string_view port) const {
    std::vector<BaseNode*> found;
    for (const Connection& c : connections) {
        if (c.from == &node && c.fromPort == port) {
            found.push_back(c.to);
        }
    }
    return found;
}

void BehaviourTree::Prepare() {
    // The context belongs to the topmost tree, so subtrees preparing themselves share one. A
    // context already set is kept.
    BehaviourTree& top = Root();
    if (!top.dataContext) {
        top.dataContext = Engine::Object::Create<Data::DataContext>();
    }
}

// Spawns nothing yet: the first Tick does. Until then Pause and Resume are refused with a warning,
// since the tree is not initialised.
void BehaviourTree::Begin() {
    Prepare();
    isRunning = true;
}

void BehaviourTree::Pause() {
    if (!isInitialised) {
        Engine::Log::Warning("Attempted to pause a non-initialised behaviour tree. Ignoring");
        return;
    }
    isRunning = false;
}

void BehaviourTree::Resume() {
    if (!isInitialised) {
        Engine::Log::Warning("Attempted to resume a non-initialised behaviour tree. Ignoring");
        return;
    }
    isRunning = true;
}

void BehaviourTree::Tick() {
    const TaskStatus status = Status();
    // A tree that has finished stays still even while `isRunning` is true.
    if (!isRunning || status == TaskStatus::Success || status == TaskStatus::Failure ||
        status == TaskStatus::Terminated) {
        return;
    }
    if (!isInitialised) {
        root = GetRootNode();
        // Set before the spawn, so that a node pausing the tree while it spawns is not refused.
        isInitialised = true;
        root->Spawn();
    }
    // Runs after the root's spawn, so nodes it queued are ticked in this same call.
    ProcessQueues();
    // Nodes spawned or finished now join or leave the list at the next tick.
    for (std::size_t i = 0; i < tickableTasks.size(); ++i) {
        // Reached by index, with the size read again each round: a node that terminates the tree
        // empties the list, and the loop then simply ends.
        tickableTasks[i]->Tick();
    }
}

void BehaviourTree::ProcessQueues() {
    // A queued node that is not in the list is passed over. With [A, B] in the list and A both
    // finished and spawned again, A is taken out first and then appended, giving [B, A].
    for (BaseNode* gone : deletionQueue) {
        if (auto at = std::find(tickableTasks.begin(), tickableTasks.end(), gone); at != tickableTasks.end()) {
            tickableTasks.erase(at);
        }
    }
    tickableTasks.insert(tickableTasks.end(), insertionQueue.begin(), insertionQueue.end());
    deletionQueue.clear();
    insertionQueue.clear();
}

void BehaviourTree::Terminate() {
    // The root is null until the first Tick, and then there are no nodes to tell.
    if (root != nullptr) {
        root->Terminate();
    }
    // Comes last, so anything the nodes queued while terminating is dropped as well.
    Reset();
}

// Forgets the run but keeps nodes and connections, so the graph need not be built again.
void BehaviourTree::Reset() {
    root = nullptr;
    isInitialised = false;
    isRunning = false;
    tickableTasks.clear();
    insertionQueue.clear();
    deletionQueue.clear();
}

} // namespace Ovreline::Bt
