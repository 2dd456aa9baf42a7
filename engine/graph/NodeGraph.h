#pragma once
#include "engine/graph/Node.h"
#include "engine/resource/ConfigAsset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A graph of nodes, stored as a configuration asset (JSON, "type": "NodeGraph" or a registered
// subclass):
//   {"type": "NodeGraph", "root": "Start",
//    "nodes": [{"name": "Start", "type": "<node type>", ...node fields,
//               "ports": [{"name": "Next 0", "dynamic": true, "direction": "output",
//                          "connections": ["Other", {"node": "Third", "port": "in"}]}]}]}
// "direction" is "output" unless "input"; "dynamic" is false unless set. A connection names a
// node of the same graph and, optionally, its port (by default its first port of the other
// direction); both ends are connected. Broken entries are logged and skipped.
class NodeGraph : public ConfigAsset {
public:
    void read(const Fields& f) override;
    void afterLoad() override;

    // A node by reference: "Graph/Path" gives the graph's root, "Graph/Path#Node" a named node.
    // The node keeps its whole graph alive while it is held. None (logged) when missing.
    static std::shared_ptr<Node> loadNode(std::string_view ref);

    size_t nodeCount() const { return m_nodes.size(); }
    Node* nodeAt(size_t i) const { return m_nodes[i].get(); }
    Node* findNode(std::string_view nodeName) const;
    // The node named by "root", else the first node.
    Node* root() const;

    // Adds a node made in code (tests, tools); names must be unique within the graph.
    Node* addNode(std::shared_ptr<Node> node, std::string nodeName);

private:
    void readPorts(Node& node, const nlohmann::json& ports, std::string_view owner);
    void connectPorts(Node& node, const nlohmann::json& ports, std::string_view owner);

    std::vector<std::shared_ptr<Node>> m_nodes;
    std::string m_root;
    std::vector<std::pair<Node*, nlohmann::json>> m_pendingPorts; // connections read after every node exists
};

} // namespace eng
