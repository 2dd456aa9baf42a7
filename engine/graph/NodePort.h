#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Node;

// A named input or output of a node, with its connections in the order they were made.
// Dynamic ports are added per node (by the graph's data or by code), static ones by the node's class.
class NodePort {
public:
    enum class Direction { Input, Output };
    struct Connection {
        Node* node = nullptr;  // the node at the other end
        std::string port;      // the port there ("" when it names none)
    };

    NodePort(Node* owner, std::string name, Direction direction, bool dynamic)
        : m_owner(owner), m_name(std::move(name)), m_direction(direction), m_dynamic(dynamic) {}

    const std::string& name() const { return m_name; }
    Direction direction() const { return m_direction; }
    bool isInput() const { return m_direction == Direction::Input; }
    bool isOutput() const { return m_direction == Direction::Output; }
    bool isDynamic() const { return m_dynamic; }
    Node* node() const { return m_owner; }

    bool isConnected() const { return !m_connections.empty(); }
    size_t connectionCount() const { return m_connections.size(); }
    const Connection& connectionAt(size_t i) const { return m_connections[i]; }
    // The node at the other end of the first connection, or none.
    Node* connection() const { return m_connections.empty() ? nullptr : m_connections.front().node; }

    // Connects both ends (the other port gets this one as a connection too). Once per pair.
    void connect(NodePort& other);
    // A one-way connection to a node that has no such port.
    void connectTo(Node* node, std::string port = {});

private:
    bool connectedTo(const Node* node, std::string_view port) const;

    Node* m_owner;
    std::string m_name;
    Direction m_direction;
    bool m_dynamic;
    std::vector<Connection> m_connections;
};

} // namespace eng
