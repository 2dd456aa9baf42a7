/*
 * Stores a node's ports in the order they were added and finds them by name with a linear search,
 * returning null when there is none.
 */
#include "engine/graph/Node.h"

namespace eng {

NodePort* Node::port(std::string_view name) const {
    for (auto& p : m_ports)
        if (p->name() == name) return p.get();
    return nullptr;
}

std::vector<NodePort*> Node::dynamicOutputs() const {
    std::vector<NodePort*> out;
    for (auto& p : m_ports)
        if (p->isDynamic() && p->isOutput()) out.push_back(p.get());
    return out;
}

Node* Node::connectedNode(std::string_view portName) const {
    NodePort* p = port(portName);
    return p ? p->connection() : nullptr;
}

NodePort& Node::addInput(std::string name, bool dynamic) { return addPort(std::move(name), NodePort::Direction::Input, dynamic); }

NodePort& Node::addOutput(std::string name, bool dynamic) { return addPort(std::move(name), NodePort::Direction::Output, dynamic); }

NodePort& Node::addPort(std::string name, NodePort::Direction d, bool dynamic) {
    // Names are unique within a node, across inputs and outputs. Adding a known name returns that
    // port with its direction and dynamic flag unchanged, so graph data can list ports the class
    // already declared.
    if (NodePort* existing = port(name)) return *existing;
    m_ports.push_back(std::make_unique<NodePort>(this, std::move(name), d, dynamic));
    return *m_ports.back();
}

} // namespace eng
