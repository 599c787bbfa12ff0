/*
 * Builds small behaviour trees as JSON, ticks them frame by frame and compares the status letters,
 * and the frames in which the WaitTicks leaves ran, with the expected ones. Graph and Node write
 * the JSON, Load turns it into a tree, and TickFrames begins and ticks it. The leaves' log and
 * frame number are static, so tests share them, and the fixture clears the log before each of its
 * tests. The later tests load trees from files and try the variable store that setters and getters
 * work on.
 */
#include "Ovreline/Bt/BehaviourTree.h"

#include "Engine/Data/DataError.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Resources.h"
#include "Ovreline/Bt/Data/DataContext.h"
#include "Ovreline/Bt/Data/DataContextRegistry.h"
#include "Ovreline/Bt/GraphRunner.h"
#include "Ovreline/Core/Exceptions/InvalidOperationException.h"
#include "Ovreline/Core/GameInstance.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using Ovreline::Bt::BehaviourTree;
using Ovreline::Bt::PortSpec;
using Ovreline::Bt::TaskStatus;
using Ovreline::Bt::Nodes::BaseNode;

// A task that runs for a number of ticks and then ends as authored; it counts its ticks per frame.
class WaitTicks : public BaseNode {
public:
    static inline std::map<std::string, std::vector<int>> ticksByNode; // node id -> frame of each tick
    // TickFrames uses this as its loop counter; a test that steps the engine instead leaves it
    // where it was.
    static inline int frame = 0;

    int ticks = 1;
    bool succeed = true;

    void Read(const Engine::JsonReader& fields) override {
        // A field missing from the JSON keeps its default, so a node given neither succeeds on its
        // first tick.
        fields.Read("ticks", ticks);
        fields.Read("succeed", succeed);
    }

protected:
    // Each spawn counts from zero. With ticks at 2, a leftover count of 2 would end the next run
    // on its first tick, since 3 < 2 is false.
    void InternalSpawn() override { done = 0; }
    TaskStatus InternalTick() override {
        ticksByNode[GetName()].push_back(frame);
        // Counts before comparing: ticks at 3 gives Running, Running and then the end, and ticks
        // at 1 or less ends at once.
        if (++done < ticks) {
            return TaskStatus::Running;
        }
        return succeed ? TaskStatus::Success : TaskStatus::Failure;
    }
    // Kept under a key of its own, such as "long terminated", so that the list of ticks holds
    // nothing but ticks.
    void InternalTerminate() override { ticksByNode[GetName() + " terminated"].push_back(frame); }

private:
    int done = 0;
};

// A tree in short form. Each link joins two ends written as node.port, and a port that takes
// several children adds an index, as in "seq.children 1".
struct Graph {
    std::vector<nlohmann::json> nodes;
    std::vector<std::pair<std::string, std::string>> links;

    nlohmann::json Json() const {
        // Started as an array so that a graph without links gives an empty list and not a null.
        nlohmann::json connections = nlohmann::json::array();
        for (const auto& [from, to] : links) {
            connections.push_back({{"from", from}, {"to", to}});
        }
        return {{"nodes", nodes}, {"connections", connections}};
    }
};

// Sets id and kind last, so they win over entries of the same name in fields, which is the
// function's own copy.
nlohmann::json Node(std::string id, std::string kind, nlohmann::json fields = nlohmann::json::object()) {
    fields["id"] = std::move(id);
    fields["kind"] = std::move(kind);
    return fields;
}

// No file is read: the graph comes from memory, and file is the name that error messages quote. A
// graph that is refused throws Engine::DataError.
std::shared_ptr<BehaviourTree> Load(const Graph& graph, const std::string& file = "Bt/Test.json") {
    auto tree = Engine::Object::Create<BehaviourTree>();
    tree->Load(graph.Json(), file);
    return tree;
}

// The tree's status after each frame's tick, as one letter: R running, S success, F failure.
std::string TickFrames(BehaviourTree& tree, int frames) {
    std::string seen;
    tree.Begin();
    // The shared frame number is the loop counter itself, so a leaf that runs inside Tick logs the
    // frame whose letter is about to be added.
    for (WaitTicks::frame = 1; WaitTicks::frame <= frames; ++WaitTicks::frame) {
        tree.Tick();
        seen += Engine::EnumToString(tree.Status()).substr(0, 1);
    }
    return seen;
}

// The engine member is built before the constructor body runs, so it is up when the node kind is
// registered. Registration has to come before a Load that names WaitTicks, because an unknown kind
// is refused. Clearing the log keeps one test's frames out of the next.
class BehaviourTreeRun : public ::testing::Test {
protected:
    BehaviourTreeRun() {
        BehaviourTree::RegisterNodeKind<WaitTicks>("WaitTicks");
        WaitTicks::ticksByNode.clear();
    }
    Tests::HeadlessEngine engine;
};

// The length of frames also says how many frames to tick, so the string and the run cannot differ
// in length.
struct FrameCase {
    const char* what;
    Graph graph;
    std::string frames;
};

// Two rows traced: when a fails in frame 1, seq fails in frame 2 and root in frame 3, which reads
// RRF. The inverter's leaf ends in frame 3, so the inverter fails in frame 4 and root in frame 5,
// which reads RRRRF. Going on to a second child costs two more frames than stopping at the first,
// hence RRRRS.
TEST_F(BehaviourTreeRun, StatusesFrameByFrame) {
    // Parents tick before the children they spawned, so each level sees its children's result a frame later.
    const std::vector<FrameCase> cases = {
        {"a sequence of two successes",
         {{Node("root", "RootNode"), Node("seq", "SequenceNode"), Node("a", "WaitTicks"), Node("b", "WaitTicks")},
          {{"root.child", "seq.parent"}, {"seq.children 0", "a.parent"}, {"seq.children 1", "b.parent"}}},
         "RRRRS"},
        {"a sequence stops at its first failure",
         {{Node("root", "RootNode"), Node("seq", "SequenceNode"), Node("a", "WaitTicks", {{"succeed", false}}),
           Node("b", "WaitTicks")},
          {{"root.child", "seq.parent"}, {"seq.children 0", "a.parent"}, {"seq.children 1", "b.parent"}}},
         "RRF"},
        {"a selector takes its second child's success",
         {{Node("root", "RootNode"), Node("sel", "SelectorNode"), Node("a", "WaitTicks", {{"succeed", false}}),
           Node("b", "WaitTicks")},
          {{"root.child", "sel.parent"}, {"sel.children 0", "a.parent"}, {"sel.children 1", "b.parent"}}},
         "RRRRS"},
        {"an inverter over a three-tick success",
         {{Node("root", "RootNode"), Node("inv", "InverterNode"), Node("wait", "WaitTicks", {{"ticks", 3}})},
          {{"root.child", "inv.parent"}, {"inv.decorated", "wait.parent"}}},
         "RRRRF"},
        {"a repeating root never finishes",
         {{Node("root", "RootNode", {{"runMode", "Repeat"}}), Node("a", "WaitTicks")}, {{"root.child", "a.parent"}}},
         "RRRRRR"},
        {"a branch without a failure path succeeds",
         {{Node("root", "RootNode"), Node("if", "ConditionalBranchNode"),
           Node("test", "WaitTicks", {{"succeed", false}}), Node("then", "WaitTicks")},
          {{"root.child", "if.parent"}, {"test.self", "if.testCase"}, {"if.onSuccess", "then.parent"}}},
         "RRS"},
    };
    for (const auto& row : cases) {
        WaitTicks::ticksByNode.clear();
        auto tree = Load(row.graph);
        EXPECT_EQ(TickFrames(*tree, static_cast<int>(row.frames.size())), row.frames) << row.what;
    }
}

// A leaf ticked both by its decorator and by the tree would list a frame twice and finish early;
// the exact list rules that out.
TEST_F(BehaviourTreeRun, AnInvertedChildTicksOncePerFrame) {
    auto tree =
        Load({{Node("root", "RootNode"), Node("inv", "InverterNode"), Node("wait", "WaitTicks", {{"ticks", 3}})},
              {{"root.child", "inv.parent"}, {"inv.decorated", "wait.parent"}}});
    TickFrames(*tree, 5);
    EXPECT_EQ(WaitTicks::ticksByNode["wait"], (std::vector<int>{1, 2, 3}));
}

TEST_F(BehaviourTreeRun, ARepeatingRootRestartsItsChildEachTimeItEnds) {
    auto tree = Load({{Node("root", "RootNode", {{"runMode", "Repeat"}}), Node("wait", "WaitTicks", {{"ticks", 2}})},
                      {{"root.child", "wait.parent"}}});
    // Frames 3, 6 and 9 belong to the root, which leaves room for three full runs of two ticks.
    TickFrames(*tree, 9);
    // Two ticks, a frame for the root to see the end and restart, and again.
    EXPECT_EQ(WaitTicks::ticksByNode["wait"], (std::vector<int>{1, 2, 4, 5, 7, 8}));
}

// The alarm needs two ticks, so it ends in frame 2 and seq fails in that same frame. Root sees
// this in frame 3, and the fourth frame shows that the failure stays. The alarm hangs on the
// interruptor port and not among seq's children, so it runs beside long.
TEST_F(BehaviourTreeRun, AnInterruptFailsTheNodeAndStopsWhatItStarted) {
    Tests::LogCapture log;
    auto tree =
        Load({{Node("root", "RootNode"), Node("seq", "SequenceNode"), Node("long", "WaitTicks", {{"ticks", 100}}),
               Node("alarm", "WaitTicks", {{"ticks", 2}})},
              {{"root.child", "seq.parent"}, {"seq.children 0", "long.parent"}, {"alarm.self", "seq.interruptor"}}});
    EXPECT_EQ(TickFrames(*tree, 4), "RRFF");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Information, "Node seq was interrupted by alarm."));
    // Being stopped goes through termination too: long is closed in frame 2 with 99 of its 100
    // ticks still to run.
    EXPECT_EQ(WaitTicks::ticksByNode["long terminated"], (std::vector<int>{2}));
    EXPECT_EQ(WaitTicks::ticksByNode["long"], (std::vector<int>{1})) << "stopped before its turn in frame 2";
    EXPECT_EQ(WaitTicks::ticksByNode["alarm terminated"], (std::vector<int>{2}));
}

// The node arm writes the variable, and the node armed, wired to check's testValue port instead of
// to a parent, reads it back. The order in the sequence matters: arm has to end before check asks.
TEST_F(BehaviourTreeRun, ASetterWritesTheTreesContextAndABranchReadsIt) {
    auto graph = Graph{{Node("root", "RootNode"), Node("seq", "SequenceNode"),
                        Node("arm", "SetBooleanNode", {{"varName", "armed"}, {"default", true}}),
                        Node("armed", "GetBooleanNode", {{"varName", "armed"}}), Node("check", "IsTrueNode"),
                        Node("yes", "WaitTicks"), Node("no", "WaitTicks")},
                       {{"root.child", "seq.parent"},
                        {"seq.children 0", "arm.parent"},
                        {"seq.children 1", "check.parent"},
                        {"armed.value", "check.testValue"},
                        {"check.whenTrue", "yes.parent"},
                        {"check.whenFalse", "no.parent"}}};
    auto tree = Load(graph);
    EXPECT_EQ(TickFrames(*tree, 7), "RRRRRRS");
    EXPECT_TRUE(tree->GetData()->GetBool("armed"));
    // Looked up with count, which does not add the key as operator[] would.
    EXPECT_EQ(WaitTicks::ticksByNode.count("no"), 0u);
    EXPECT_EQ(WaitTicks::ticksByNode["yes"].size(), 1u);
}

// A getter gives its value through a port and has no work to do as a task. Load and Begin still
// accept it as the root's child; the refusal comes at the first tick.
TEST_F(BehaviourTreeRun, AGetterRunAsATaskIsRefused) {
    auto tree = Load(
        {{Node("root", "RootNode"), Node("get", "GetIntNode", {{"varName", "x"}})}, {{"root.child", "get.parent"}}});
    tree->Begin();
    EXPECT_THROW(tree->Tick(), Ovreline::Core::Exceptions::InvalidOperationException);
}

TEST_F(BehaviourTreeRun, PauseBeforeTheFirstTickWarnsAndTheTreeStillStarts) {
    Tests::LogCapture log;
    auto tree = Load({{Node("root", "RootNode"), Node("a", "WaitTicks")}, {{"root.child", "a.parent"}}});
    // Begin has not been called yet, so there is nothing to pause, and the call must leave no
    // state behind that would hold up the later Begin. The leaf then ends in frame 1 and root in
    // frame 2.
    tree->Pause();
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "Attempted to pause a non-initialised behaviour tree. Ignoring"));
    EXPECT_EQ(TickFrames(*tree, 2), "RS");
}

// The engine's frames drive the tree here, so WaitTicks::frame stands still and the test checks
// how many ticks were logged, not when. Six frames are more than the two-tick leaf and its root
// need, which gives the runner time to notice the end.
TEST_F(BehaviourTreeRun, ARunnerTicksItsTreeUntilItEndsAndThenTerminatesIt) {
    auto object = engine.Create("Brain");
    auto runner = object->AddComponent<Ovreline::Bt::GraphRunner>();
    runner->runnable =
        Load({{Node("root", "RootNode"), Node("a", "WaitTicks", {{"ticks", 2}})}, {{"root.child", "a.parent"}}});
    runner->beginOnStart = true;
    engine.StepFrames(6);
    EXPECT_EQ(WaitTicks::ticksByNode["a"].size(), 2u);
    // The reset has already wiped the result, so the tree's Success can no longer be read at this
    // point.
    EXPECT_EQ(runner->runnable->Status(), TaskStatus::Uninitialised) << "terminated and reset once it ended";
    EXPECT_FALSE(runner->runnable->IsRunning());
}

// The message is a fragment to look for in the error text, not the whole of it.
struct PlantedCase {
    const char* what;
    Graph graph;
    std::string message;
};

// Each row has to fail in Load, before a Begin or Tick. In the flow loop s leads to t and t back
// to s. In the test case row the link from root's child port ends at br's testCase, which would
// make root both the parent of br and the test it runs.
TEST_F(BehaviourTreeRun, PlantedGraphsAreRefusedNamingTheFileAndNode) {
    const std::vector<PlantedCase> cases = {
        {"an unknown kind",
         {{Node("root", "RootNode"), Node("x", "TeleportNode")}, {}},
         "node \"x\": unknown node kind"},
        {"a missing child", {{Node("root", "RootNode")}, {}}, "node \"root\": port \"child\" must be connected"},
        {"a port that does not exist",
         {{Node("root", "RootNode"), Node("a", "WaitTicks")}, {{"root.kid", "a.parent"}}},
         "node \"root\": no output port \"kid\""},
        {"a dangling connection", {{Node("root", "RootNode")}, {{"root.child", "ghost.parent"}}}, "no node \"ghost\""},
        {"a flow loop",
         {{Node("root", "RootNode"), Node("s", "SequenceNode"), Node("t", "SequenceNode")},
          {{"root.child", "s.parent"}, {"s.children 0", "t.parent"}, {"t.children 0", "s.parent"}}},
         "leads back to it (a loop)"},
        {"a branch whose test case is its own parent",
         {{Node("root", "RootNode"), Node("br", "ConditionalBranchNode"), Node("x", "WaitTicks")},
          {{"root.child", "br.testCase"}, {"br.onFailure", "x.parent"}}},
         "leads back to it (a loop)"},
        {"a value into a flow port",
         {{Node("root", "RootNode"), Node("g", "GetIntNode", {{"varName", "x"}})}, {{"g.value", "root.interruptor"}}},
         "cannot take what \"g.value\" gives"},
        {"no root", {{Node("a", "WaitTicks")}, {}}, "a tree needs a RootNode"},
        {"two nodes with one id",
         {{Node("root", "RootNode"), Node("root", "RootNode")}, {}},
         "a second node has this id"},
    };
    for (const auto& row : cases) {
        // A row that loads is recorded and the loop goes on, so one run reports all such rows. An
        // exception of another type is not caught here and ends the test.
        try {
            Load(row.graph, "Bt/Planted.json");
            ADD_FAILURE() << row.what << ": loaded";
        } catch (const Engine::DataError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("Bt/Planted.json"), std::string::npos) << row.what << ": " << message;
            EXPECT_NE(message.find(row.message), std::string::npos) << row.what << ": " << message;
        }
    }
}

// The order of the setup matters: the data folder, the types and the files are in place before the
// engine is built, and the inner block destroys the engine before the old folder is put back.
TEST(BehaviourTreeAsset, ATreeFileRunsItsSubtreeOnTheGamesContextAndRefusesOneThatContainsItself) {
    Tests::TempDir data;
    auto previous = Engine::Resources::GetDataFolder();
    Engine::Resources::SetDataFolder(data.Path());
    Ovreline::Core::RegisterFrameworkTypes();
    std::filesystem::create_directories(data / "Data");
    // Each ofstream is a temporary that closes at the end of its statement, so the text is written
    // out before a later line loads it.
    std::ofstream(data / "Data/DataContextRegistry.json")
        << R"({"type": "DataContextRegistry", "globalDataContext": "GameData"})";
    std::ofstream(data / "GameData.json") << R"({"type": "DataContext", "variables": [{"tagName": "laps", "int": 2}]})";
    std::ofstream(data / "CountLap.json") << R"({"type": "BehaviourTree",
        "nodes": [{"id": "root", "kind": "RootNode"},
                  {"id": "set", "kind": "SetIntNode", "dataContextScope": "Game", "varName": "laps", "default": 3}],
        "connections": [{"from": "root.child", "to": "set.parent"}]})";
    std::ofstream(data / "Lap.json") << R"({"type": "BehaviourTree",
        "nodes": [{"id": "root", "kind": "RootNode"}, {"id": "sub", "kind": "SubTreeNode", "subTree": "CountLap"}],
        "connections": [{"from": "root.child", "to": "sub.parent"}]})";
    std::ofstream(data / "Forever.json") << R"({"type": "BehaviourTree",
        "nodes": [{"id": "root", "kind": "RootNode"}, {"id": "again", "kind": "SubTreeNode", "subTree": "Forever"}],
        "connections": [{"from": "root.child", "to": "again.parent"}]})";
    {
        Tests::HeadlessEngine engine;
        // Ticks a clone, so that the run's state belongs to the copy and not to the tree that Load
        // returned.
        auto lap = Engine::Resources::Load<BehaviourTree>("Lap")->Clone<BehaviourTree>();
        lap->Begin();
        for (int frame = 0; frame < 4; ++frame) {
            lap->Tick();
        }
        EXPECT_EQ(lap->Status(), TaskStatus::Success);
        // The registry names GameData as the global context, where laps starts at 2. Reading 3
        // shows that the setter's Game scope reached it from inside the subtree; a write to a
        // tree's own variables would have left 2.
        EXPECT_EQ(Ovreline::Bt::Data::DataContextRegistry::Instance()->GetGlobalContext()->GetInt("laps"), 3);

        try {
            // The refusal has to come from Load, because following Forever's subTree leads to
            // Forever again without end.
            Engine::Resources::Load<BehaviourTree>("Forever");
            ADD_FAILURE() << "a tree containing itself loaded";
        } catch (const Engine::DataError& error) {
            EXPECT_NE(std::string(error.what()).find("contains itself"), std::string::npos) << error.what();
        }
    }
    Engine::Resources::SetDataFolder(previous);
}

TEST(DataContext, VariablesAreNbtCompoundsSetInPlaceAndKeptByKind) {
    Tests::LogCapture log;
    auto context = Engine::Object::Create<Ovreline::Bt::Data::DataContext>();
    context->Set("fuel", 3);
    ASSERT_EQ(context->DataList()->Count(), 1u);
    auto variable = context->Find("fuel");
    EXPECT_EQ(variable->GetString("tagName"), "fuel");
    EXPECT_EQ(variable->GetInt("value"), 3);

    // A second Set on a known name changes the entry instead of adding one. A float for a variable
    // that holds an int throws, and the 5 stays.
    context->Set("fuel", 5);
    EXPECT_EQ(context->DataList()->Count(), 1u);
    EXPECT_THROW(context->Set("fuel", 2.5f), Ovreline::Core::Exceptions::InvalidCastException);
    EXPECT_EQ(context->GetInt("fuel"), 5);

    // Reading converts where writing refuses: 2.7 read as an int is cut to 2. An unknown name
    // reads as 0 and is not added, as the final count of 3 confirms: fuel, ratio and two.
    context->Set("ratio", 2.7f);
    EXPECT_EQ(context->GetInt("ratio"), 2);
    EXPECT_EQ(context->GetInt("nothing"), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u) << "a name never defined reads quietly";

    // Kept as the framework reads it: any non-zero number is true here, while the branch nodes want a byte 1.
    context->Set("two", 2);
    EXPECT_TRUE(context->GetBool("two"));

    // The stored form reloads to the same list.
    auto copy = Engine::Object::Create<Ovreline::Bt::Data::DataContext>();
    copy->Restore(context->Store());
    EXPECT_EQ(copy->GetSerializedData()->Name(), "root");
    EXPECT_EQ(copy->GetInt("fuel"), 5);
    EXPECT_FLOAT_EQ(copy->GetFloat("ratio"), 2.7f);
    EXPECT_EQ(copy->DataList()->Count(), 3u);
}

// Both kinds take whenFalse for a byte of 2, so for such a value IsFalseNode is not the mirror
// image of IsTrueNode.
TEST_F(BehaviourTreeRun, ABranchWantsTheByteOneWhereTheContextTakesAnyNonZero) {
    auto graph = [](const char* kind) {
        return Graph{{Node("root", "RootNode"), Node("get", "GetBooleanNode", {{"varName", "flag"}}),
                      Node("check", kind), Node("yes", "WaitTicks"), Node("no", "WaitTicks")},
                     {{"root.child", "check.parent"},
                      {"get.value", "check.testValue"},
                      {"check.whenTrue", "yes.parent"},
                      {"check.whenFalse", "no.parent"}}};
    };
    for (const char* kind : {"IsTrueNode", "IsFalseNode"}) {
        WaitTicks::ticksByNode.clear();
        auto tree = Load(graph(kind));
        // Called ahead of TickFrames so that the variable can be set before the tree begins; the
        // value has to survive that Begin.
        tree->Prepare();
        auto byte = std::make_shared<Engine::NbtByte>("value", static_cast<std::int8_t>(2));
        // The bool creates the variable, and its value tag is then replaced directly with a byte
        // of 2, a number that setting a bool would not give.
        tree->GetData()->Set("flag", true);
        tree->GetData()->Find("flag")->Set(byte);
        TickFrames(*tree, 3);
        EXPECT_EQ(WaitTicks::ticksByNode.count("yes"), 0u) << kind;
        EXPECT_EQ(WaitTicks::ticksByNode["no"].size(), 1u) << kind << " takes whenFalse for a byte 2";
        EXPECT_TRUE(tree->GetData()->GetBool("flag"));
    }
}

} // namespace
