/*
 * Builds a graph from JSON in two passes and looks nodes up by name. read() creates each node,
 * lets it read its fields and adds its ports, but sets the connections aside; afterLoad() links
 * them once all nodes exist, then calls each node's own afterLoad. So read() must come first, and
 * connections are incomplete until afterLoad() has run. The graph owns its nodes, while nodes and
 * ports refer to each other by raw pointers.
 */
#include "engine/graph/NodeGraph.h"

#include "engine/base/Log.h"
#include "engine/resource/Resources.h"

namespace eng {

Node* NodeGraph::findNode(std::string_view nodeName) const {
    for (auto& n : m_nodes)
        if (n->nodeName() == nodeName) return n.get();
    return nullptr;
}

// A named root that does not exist also falls back to the first node; afterLoad logs that case.
// Null only for an empty graph.
Node* NodeGraph::root() const {
    if (!m_root.empty())
        if (Node* n = findNode(m_root)) return n;
    return m_nodes.empty() ? nullptr : m_nodes.front().get();
}

Node* NodeGraph::addNode(std::shared_ptr<Node> node, std::string nodeName) {
    if (!node) return nullptr;
    if (findNode(nodeName)) {
        logError("{}: a second node named '{}' is left out", name(), nodeName);
        return nullptr;
    }
    node->m_nodeName = std::move(nodeName);
    node->m_graph = this;
    // Gives "Graph/Path#Node", the form loadNode accepts, so the graph's own name must be set
    // before nodes are added.
    node->setName(name() + "#" + node->m_nodeName);
    m_nodes.push_back(std::move(node));
    return m_nodes.back().get();
}

void NodeGraph::read(const Fields& f) {
    const auto& j = f.json();
    if (j.contains("root") && j["root"].is_string()) m_root = j["root"].get<std::string>();
    if (!j.contains("nodes")) return;
    if (!j["nodes"].is_array()) {
        logError("{}: \"nodes\" is not a list", f.owner());
        return;
    }
    size_t index = 0;
    for (const auto& entry : j["nodes"]) {
        // Counted before the checks, so the message gives the entry's place in the list, starting
        // at 1, skipped entries included.
        ++index;
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("type") ||
            !entry["type"].is_string()) {
            logError("{}: node {} has no name or no type; left out", f.owner(), index);
            continue;
        }
        std::string nodeName = entry["name"].get<std::string>();
        std::string type = entry["type"].get<std::string>();
        // Null both for an unknown type and for a registered type that is not a node; has() tells
        // them apart for the message.
        auto node = std::dynamic_pointer_cast<Node>(ConfigRegistry::create(type));
        if (!node) {
            logError("{}: node '{}' has {} '{}'; left out", f.owner(), nodeName,
                     ConfigRegistry::has(type) ? "a type that is not a node type" : "the unknown node type", type);
            continue;
        }
        Node* added = addNode(node, nodeName);
        // A duplicate name was already logged by addNode; the first node of that name stays.
        if (!added) continue;
        std::string owner = added->name();
        // Runs after addNode, so the node already knows its name and graph while it reads its
        // fields.
        added->read(Fields(entry, owner));
        if (entry.contains("ports")) {
            readPorts(*added, entry["ports"], owner);
            // Keeps a copy of the JSON for afterLoad, since a port may name a node further down
            // the list. The raw node pointer stays valid because m_nodes owns the node.
            m_pendingPorts.emplace_back(added, entry["ports"]);
        }
    }
}

void NodeGraph::afterLoad() {
    for (auto& [node, ports] : m_pendingPorts) connectPorts(*node, ports, node->name());
    m_pendingPorts.clear();
    if (!m_root.empty() && !findNode(m_root)) logError("{}: the root node '{}' is missing", name(), m_root);
    // Comes after the connecting loop, so a node can follow its connections here, whatever the
    // order of the list.
    for (auto& n : m_nodes) n->afterLoad();
}

void NodeGraph::readPorts(Node& node, const nlohmann::json& ports, std::string_view owner) {
    if (!ports.is_array()) {
        logError("{}: \"ports\" is not a list", owner);
        return;
    }
    for (const auto& p : ports) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
            logError("{}: a port without a name is left out", owner);
            continue;
        }
        // A value of the wrong type counts as absent, so "dynamic": "true" as a string gives a
        // static port.
        bool dynamic = p.contains("dynamic") && p["dynamic"].is_boolean() && p["dynamic"].get<bool>();
        bool input = p.contains("direction") && p["direction"].is_string() && p["direction"].get<std::string>() == "input";
        std::string portName = p["name"].get<std::string>();
        if (input) node.addInput(portName, dynamic);
        else node.addOutput(portName, dynamic);
    }
}

void NodeGraph::connectPorts(Node& node, const nlohmann::json& ports, std::string_view owner) {
    for (const auto& p : ports) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("connections")) continue;
        NodePort* from = node.port(p["name"].get<std::string>());
        // readPorts added every named port of this list, so this is normally found.
        if (!from) continue;
        const auto& list = p["connections"];
        if (!list.is_array()) {
            logError("{}: connections of port '{}' are not a list", owner, from->name());
            continue;
        }
        for (const auto& c : list) {
            std::string target, targetPort;
            if (c.is_string()) {
                target = c.get<std::string>();
            } else if (c.is_object() && c.contains("node") && c["node"].is_string()) {
                target = c["node"].get<std::string>();
                if (c.contains("port") && c["port"].is_string()) targetPort = c["port"].get<std::string>();
            } else {
                logError("{}: port '{}' has a connection without a node", owner, from->name());
                continue;
            }
            Node* other = findNode(target);
            if (!other) {
                logError("{}: port '{}' is connected to the missing node '{}'", owner, from->name(), target);
                continue;
            }
            NodePort* to = nullptr;
            if (!targetPort.empty()) {
                to = other->port(targetPort);
                // A named port the target lacks is created there as a static port of the opposite
                // direction, so the link can still be made from both ends.
                if (!to) to = from->isOutput() ? &other->addInput(targetPort) : &other->addOutput(targetPort);
            } else {
                // Ports declared by the node's class come before those from the data, so they are
                // picked first.
                for (size_t i = 0; i < other->portCount() && !to; ++i)
                    if (other->portAt(i).direction() != from->direction()) to = &other->portAt(i);
            }
            // With no port of the other direction on the target, only this end records the link.
            // Otherwise both do, and a link listed at both ends is still stored once.
            if (to) from->connect(*to);
            else from->connectTo(other);
        }
    }
}

std::shared_ptr<Node> NodeGraph::loadNode(std::string_view ref) {
    // "Maps/Intro#Start" splits into graph "Maps/Intro" and node "Start". Without '#', find gives
    // npos, so substr takes the whole reference and the root is used.
    size_t hash = ref.find('#');
    std::string_view graphName = ref.substr(0, hash);
    auto graph = Resources::load<NodeGraph>(graphName);
    if (!graph) return nullptr;
    Node* node = hash == std::string_view::npos ? graph->root() : graph->findNode(ref.substr(hash + 1));
    if (!node) {
        std::string_view wanted = hash == std::string_view::npos ? std::string_view("(root)") : ref.substr(hash + 1);
        logError("node graph {} has no node '{}'", graphName, wanted);
        return nullptr;
    }
    // Shares ownership of the graph, so that the node's neighbours stay alive with it.
    return std::shared_ptr<Node>(graph, node);
}

ENG_REGISTER_CONFIG(NodeGraph, "NodeGraph");

} // namespace eng
