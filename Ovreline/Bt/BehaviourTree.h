#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Data/DataAsset.h"
#include "Ovreline/Bt/Data/DataContext.h"
#include "Ovreline/Bt/Data/VolatileDataStore.h"
#include "Ovreline/Bt/Nodes/BaseNode.h"
#include "Ovreline/Bt/TaskStatus.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Ovreline::Core {
class Actor;
}

namespace Ovreline::Bt {

/// A behaviour tree: a graph of nodes joined port to port, read from a JSON data asset, and run one tick per
/// frame. The file holds "nodes" ([{"id", "kind", ...the kind's fields}]), "connections"
/// ([{"from": "node.port", "to": "node.port"}], flow from a parent's output to a child's "parent", values from
/// an output to an input) and optionally "dataContext" (a data-context asset). The graph is checked as it
/// loads: unknown kinds, ports and nodes, wrong port kinds, unconnected required ports, flow cycles and
/// subtrees that contain themselves are DataErrors naming the file and node.
///
/// A copy (Clone, or a subtree's own) rebuilds the graph from the file, so every runner ticks a tree of its own.
class BehaviourTree : public Engine::DataAsset {
public:
    using NodeFactory = std::function<std::unique_ptr<Nodes::BaseNode>()>;

    BehaviourTree();
    BehaviourTree(const BehaviourTree& other);
    ~BehaviourTree() override;

    void Read(const Engine::JsonReader& fields) override;
    /// Builds the tree from JSON text already parsed (tests, code-made trees); `file` names it in errors.
    void Load(const nlohmann::json& graph, const std::string& file);

    /// Adds a node kind to the names graph files may use (the built-in kinds are always there).
    static void RegisterNodeKind(std::string kind, NodeFactory make);
    template <class T>
    static void RegisterNodeKind(std::string kind) {
        RegisterNodeKind(std::move(kind), [] { return std::make_unique<T>(); });
    }

    bool HasParent() const { return parent != nullptr; }
    BehaviourTree* Parent() const { return parent; }
    void SetParent(BehaviourTree* value) { parent = value; }
    /// The topmost tree; its data and volatile store serve the whole family.
    BehaviourTree& Root();
    const BehaviourTree& Root() const;
    bool IsRoot() const { return &Root() == this; }

    Engine::Ref<Core::Actor> actor;

    Data::DataContext* GetData() const { return Root().dataContext.get(); }
    Data::VolatileDataStore& VolatileData() const { return *Root().volatileData; }

    TaskStatus Status() const { return root != nullptr ? root->Status() : TaskStatus::Uninitialised; }
    Nodes::BaseNode* GetRootNode() const;
    bool IsRunning() const { return isRunning; }

    void RequestTickableInsertion(Nodes::BaseNode& task) { insertionQueue.push_back(&task); }
    void RequestTickableRemoval(Nodes::BaseNode& task) { deletionQueue.push_back(&task); }

    /// Gives the family an empty data context when it has none.
    void Prepare();
    void Begin();
    void Pause();
    void Resume();
    void Tick();
    void Terminate();

    /// Graph queries used by the nodes.
    Nodes::BaseNode* FindNode(std::string_view id) const;
    Nodes::BaseNode* FollowInput(const Nodes::BaseNode& node, std::string_view port, std::string* fromPort) const;
    Nodes::BaseNode* FollowOutput(const Nodes::BaseNode& node, std::string_view port) const;
    std::vector<Nodes::BaseNode*> FollowOutputs(const Nodes::BaseNode& node, std::string_view port) const;
    const std::vector<std::unique_ptr<Nodes::BaseNode>>& Nodes() const { return nodes; }
    const std::vector<Nodes::BaseNode*>& TickableTasks() const { return tickableTasks; }

    static constexpr std::size_t MaxNodes = 4096;

private:
    struct Connection {
        Nodes::BaseNode* from = nullptr;
        std::string fromPort;
        Nodes::BaseNode* to = nullptr;
        std::string toPort;
    };

    void Build();
    void Reset();
    void ProcessQueues();

    BehaviourTree* parent = nullptr;
    std::shared_ptr<Data::DataContext> dataContext;
    std::unique_ptr<Data::VolatileDataStore> volatileData;
    Nodes::BaseNode* root = nullptr;
    std::vector<Nodes::BaseNode*> tickableTasks;
    std::vector<Nodes::BaseNode*> insertionQueue;
    std::vector<Nodes::BaseNode*> deletionQueue;
    bool isInitialised = false;
    bool isRunning = false;

    nlohmann::json source;
    std::string sourceFile;
    std::vector<std::unique_ptr<Nodes::BaseNode>> nodes;
    std::vector<Connection> connections;
};

} // namespace Ovreline::Bt
