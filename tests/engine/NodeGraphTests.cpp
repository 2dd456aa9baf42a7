/*
 * Checks that node graphs load from JSON, keep their ports in file order, connect both ends and
 * survive broken entries. A small node type, Step, is registered under a name that the JSON
 * entries use as their type. Loading creates the nodes, fills their fields through read() and
 * joins their ports, after which a graph can be walked from its root or looked up by node name.
 * Graphs and single nodes are also fetched through the resource cache, and the last test builds a
 * graph in code with the same rules.
 */
#include "engine/base/Log.h"
#include "engine/graph/NodeGraph.h"
#include "engine/resource/Resources.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace eng;

namespace {
class NodeGraphTest : public testing_support::EngineFixture {};

// A node with a field and a static input port, as game nodes declare them.
class Step : public Node {
public:
    // The input is declared in the constructor, so it is there before any connection is made. A
    // connection that names just a node ends up at this port.
    Step() { addInput("previous"); }
    float wait = 2.f;
    std::vector<int> picks;
    void read(const Fields& f) override {
        // A missing field, or one of the wrong kind, leaves the member as it was, so the initial
        // values above are the defaults of the type.
        f.get("wait", wait);
        f.get("picks", picks);
    }
};
// The string is what the "type" entries in the JSON must say; the class name itself is not used
// there.
ENG_REGISTER_CONFIG(Step, "TestGraphStep");

// Turns ports into their names so that a whole list can be compared in one go, order included.
std::vector<std::string> names(const std::vector<NodePort*>& ports) {
    std::vector<std::string> out;
    for (auto* p : ports) out.push_back(p->name());
    return out;
}

// Check is the root without being first in the list, and it connects to Attack before Attack is
// listed, so connections cannot depend on the order of the nodes. Its "Done" port leads to an
// input that Step does not declare.
const char* kTree = R"({"type": "NodeGraph", "root": "Check",
  "nodes": [
    {"name": "Idle", "type": "TestGraphStep"},
    {"name": "Check", "type": "TestGraphStep", "wait": 0.5, "picks": [1, 3],
     "ports": [
       {"name": "CheckList 0", "dynamic": true},
       {"name": "CheckList 1", "dynamic": true, "connections": ["Attack", "Idle"]},
       {"name": "CheckList 2", "dynamic": true, "connections": [{"node": "Idle", "port": "previous"}]},
       {"name": "Done", "connections": [{"node": "Attack", "port": "fromCheck"}]}]},
    {"name": "Attack", "type": "TestGraphStep"}]})";
} // namespace

TEST_F(NodeGraphTest, PortsKeepTheirOrderAndGiveTheFirstConnection) {
    useDataFolder();
    writeResource("AI/Tree.json", kTree);
    LogCapture log;
    auto graph = Resources::load<NodeGraph>("AI/Tree");
    ASSERT_TRUE(graph);
    EXPECT_TRUE(log.entries().empty());
    ASSERT_EQ(graph->nodeCount(), 3u);

    auto* check = dynamic_cast<Step*>(graph->root());
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->nodeName(), "Check");
    // The full name is the path of the graph, a '#' and the node name, the same form loadNode()
    // accepts.
    EXPECT_EQ(check->name(), "AI/Tree#Check");
    EXPECT_EQ(check->graph(), graph.get());
    EXPECT_FLOAT_EQ(check->wait, 0.5f);
    EXPECT_EQ(check->picks, (std::vector<int>{1, 3}));
    EXPECT_FLOAT_EQ(dynamic_cast<Step*>(graph->findNode("Idle"))->wait, 2.f); // class default

    auto dyn = check->dynamicOutputs();
    EXPECT_EQ(names(dyn), (std::vector<std::string>{"CheckList 0", "CheckList 1", "CheckList 2"}));
    // A port without connections keeps its place in the list, so the index of a port still matches
    // its position in the file.
    EXPECT_FALSE(dyn[0]->isConnected());
    EXPECT_EQ(dyn[0]->connection(), nullptr);
    EXPECT_EQ(dyn[1]->connection(), graph->findNode("Attack")); // the first of two
    EXPECT_EQ(dyn[1]->connectionCount(), 2u);
    EXPECT_EQ(dyn[2]->connection(), graph->findNode("Idle"));
    EXPECT_FALSE(check->port("Done")->isDynamic());
    EXPECT_EQ(check->connectedNode("Done"), graph->findNode("Attack"));
    int visited = 0;
    check->forEachDynamicOutput([&](NodePort& p) { EXPECT_EQ(&p, dyn[visited++]); });
    EXPECT_EQ(visited, 3);

    // Both ends know the connection; an unnamed port meets the first input there.
    NodePort* idleIn = graph->findNode("Idle")->port("previous");
    ASSERT_NE(idleIn, nullptr);
    EXPECT_TRUE(idleIn->isInput());
    // Two ports of the same node lead here, and each counts as a connection of its own.
    EXPECT_EQ(idleIn->connectionCount(), 2u); // from CheckList 1 and CheckList 2
    EXPECT_EQ(idleIn->connection(), check);
    // The input "fromCheck" exists only because the connection named it.
    EXPECT_EQ(graph->findNode("Attack")->connectedNode("fromCheck"), check);
}

TEST_F(NodeGraphTest, NodesAreSharedAndKeepTheirGraphAlive) {
    useDataFolder();
    writeResource("AI/Tree.json", kTree);
    // A path without '#' gives the root node. Asking for the root by name must return the same
    // node, not a second copy.
    auto root = NodeGraph::loadNode("AI/Tree");
    auto attack = NodeGraph::loadNode("AI/Tree#Attack");
    ASSERT_TRUE(root && attack);
    EXPECT_EQ(root->nodeName(), "Check");
    EXPECT_EQ(NodeGraph::loadNode("AI/Tree#Check").get(), root.get());
    EXPECT_EQ(root->dynamicOutputs()[1]->connection(), attack.get());

    LogCapture log;
    EXPECT_EQ(NodeGraph::loadNode("AI/Tree#Nobody"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "has no node 'Nobody'"));
    EXPECT_EQ(NodeGraph::loadNode("AI/Missing"), nullptr);

    // The cache forgets the graph; the held node still reaches its neighbours.
    Resources::clearCache();
    EXPECT_EQ(root->dynamicOutputs()[1]->connection()->nodeName(), "Attack");
}

TEST_F(NodeGraphTest, BrokenEntriesAreLoggedAndTheRestIsLoaded) {
    useDataFolder();
    // Of seven entries only the first A and B survive. The messages count entries from 1, so "node
    // 5" is the one without a name and "node 6" is the junk string.
    writeResource("AI/Broken.json", R"({"type": "NodeGraph", "root": "Gone",
      "nodes": [
        {"name": "A", "type": "TestGraphStep", "wait": "soon",
         "ports": [{"name": "CheckList 0", "dynamic": true, "connections": ["Nowhere", 5, "B"]},
                   {"dynamic": true}, {"name": "CheckList 1", "dynamic": true, "connections": "B"}]},
        {"name": "A", "type": "TestGraphStep"},
        {"name": "X", "type": "NoSuchNode"},
        {"name": "Y", "type": "NodeGraph"},
        {"type": "TestGraphStep"},
        "junk",
        {"name": "B", "type": "TestGraphStep"}]})");
    LogCapture log;
    auto graph = Resources::load<NodeGraph>("AI/Broken");
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->nodeCount(), 2u);
    EXPECT_EQ(graph->root(), graph->findNode("A")); // the missing root falls back to the first node
    auto* a = dynamic_cast<Step*>(graph->findNode("A"));
    EXPECT_FLOAT_EQ(a->wait, 2.f);
    auto dyn = a->dynamicOutputs();
    ASSERT_EQ(dyn.size(), 2u);
    // The unknown name and the number are skipped, which makes B the first connection. The port
    // whose connections are a plain string is kept but stays unconnected, and the port without a
    // name is dropped.
    EXPECT_EQ(dyn[0]->connection(), graph->findNode("B"));
    EXPECT_FALSE(dyn[1]->isConnected());
    for (const char* m : {"field wait has the wrong kind", "missing node 'Nowhere'", "a connection without a node",
                          "a port without a name", "are not a list", "a second node named 'A'", "unknown node type 'NoSuchNode'",
                          "not a node type 'NodeGraph'", "node 5 has no name", "node 6 has no name", "root node 'Gone' is missing"})
        EXPECT_TRUE(log.contains(m)) << m;
}

TEST_F(NodeGraphTest, GraphsCanBeBuiltInCode) {
    NodeGraph graph;
    graph.setName("Made");
    Node* a = graph.addNode(std::make_shared<Step>(), "A");
    Node* b = graph.addNode(std::make_shared<Step>(), "B");
    // Node names are unique within a graph: a second A is turned away with null and the first one
    // stays.
    EXPECT_EQ(graph.addNode(std::make_shared<Step>(), "A"), nullptr);
    NodePort& out = a->addDynamicOutput("CheckList 0");
    out.connect(*b->port("previous"));
    out.connect(*b->port("previous")); // once per pair
    EXPECT_EQ(out.connectionCount(), 1u);
    EXPECT_EQ(a->dynamicOutputs()[0]->connection(), b);
    EXPECT_EQ(b->connectedNode("previous"), a);
    // No root was set, so the first node added serves as one.
    EXPECT_EQ(graph.root(), a);
}
