/*
 * Records links as a node pointer plus port name, skipping repeats.
 */
#include "engine/graph/NodePort.h"

namespace eng {

bool NodePort::connectedTo(const Node* node, std::string_view port) const {
    for (auto& c : m_connections)
        if (c.node == node && c.port == port) return true;
    return false;
}

void NodePort::connect(NodePort& other) {
    // Each end is checked separately, so a link one side already holds is completed on the other
    // without a duplicate.
    if (!connectedTo(other.m_owner, other.m_name)) m_connections.push_back({other.m_owner, other.m_name});
    if (!other.connectedTo(m_owner, m_name)) other.m_connections.push_back({m_owner, m_name});
}

void NodePort::connectTo(Node* node, std::string port) {
    if (node && !connectedTo(node, port)) m_connections.push_back({node, std::move(port)});
}

} // namespace eng
