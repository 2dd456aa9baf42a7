#pragma once
#include "engine/graph/NodePort.h"
#include "engine/resource/ConfigAsset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class NodeGraph;

// A node of a node graph: a configuration type (registered with ENG_REGISTER_CONFIG) whose fields
// are read from its entry in the graph's JSON, with named ports. Static ports are declared by the
// node's class (addInput / addOutput in its constructor); dynamic output ports come in order
// from the graph's data. Nodes are shared: every user of a graph runs the same node objects.
class Node : public ConfigAsset {
public:
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The name within its graph.
    const std::string& nodeName() const { return m_nodeName; }
    NodeGraph* graph() const { return m_graph; }

    size_t portCount() const { return m_ports.size(); }
    NodePort& portAt(size_t i) const { return *m_ports[i]; }
    NodePort* port(std::string_view name) const;
    // Dynamic output ports in their order.
    std::vector<NodePort*> dynamicOutputs() const;
    // The same without a list: fn(NodePort&) for each dynamic output port in order.
    template <typename Fn>
    void forEachDynamicOutput(Fn&& fn) const {
        for (auto& p : m_ports)
            if (p->isDynamic() && p->isOutput()) fn(*p);
    }
    // The node at the other end of the first connection of a port, or none.
    Node* connectedNode(std::string_view portName) const;

    NodePort& addInput(std::string name, bool dynamic = false);
    NodePort& addOutput(std::string name, bool dynamic = false);
    NodePort& addDynamicOutput(std::string name) { return addOutput(std::move(name), true); }

private:
    friend class NodeGraph;
    NodePort& addPort(std::string name, NodePort::Direction d, bool dynamic);

    std::string m_nodeName;
    NodeGraph* m_graph = nullptr;
    std::vector<std::unique_ptr<NodePort>> m_ports;
};

} // namespace eng
