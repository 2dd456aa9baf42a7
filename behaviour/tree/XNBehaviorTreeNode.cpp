/*
 * Gives tree nodes their children and their memory for each avatar. The first update builds
 * subNode from the connected ports, and a check then passes control down through RunChild. Process
 * data goes to the blackboard in the master's AI under the node's address, so the shared node
 * stores no avatar's choice itself.
 */
#include "behaviour/tree/XNBehaviorTreeNode.h"

#include "behaviour/ai/AIBase.h"
#include "combat/avatar/Avatar.h"
#include "engine/base/Log.h"

#include <string>

namespace {
// Null without a master or an AI; writers then drop the value and GetProcessData answers none.
XNBehaviorTreeBlackboard* blackboardOf(const Avatar* master) {
    return master && master->m_ai ? &master->m_ai->m_treeProcessData : nullptr;
}
} // namespace

XNBehaviorTreeNode::XNBehaviorTreeNode() { addInput("previousChecker"); }

void XNBehaviorTreeNode::BehaviorTreeUpdate(Avatar*, const PushFunc&) {
    if (subNode.empty()) BuildSubNode();
}

void XNBehaviorTreeNode::BuildSubNode() {
    int i = 0;
    forEachDynamicOutput([&](eng::NodePort& port) {
        // Skipped ports count too, so a port's name must match its position among the dynamic
        // outputs. If only "CheckList 1" is connected, its child lands at subNode[0] and
        // HasTwoChildren stays false.
        const int index = i++;
        if (port.name() != "CheckList " + std::to_string(index) || !port.isConnected()) return;
        if (auto* child = dynamic_cast<XNBehaviorTreeNode*>(port.connection())) subNode.push_back(child);
    });
}

void XNBehaviorTreeNode::RunChild(size_t index, Avatar* master, const PushFunc& callBack) const {
    if (index < subNode.size() && subNode[index]) subNode[index]->BehaviorTreeUpdate(master, callBack);
}

void XNBehaviorTreeNode::OnDisableXNBehaviorTree() {
    // The children are reached through subNode, so their lists must be emptied before it is.
    // Deeper nodes keep theirs.
    for (XNBehaviorTreeNode* child : subNode)
        if (child) child->subNode.clear();
    subNode.clear();
}

void XNBehaviorTreeNode::AddProcessData(Avatar* master, XNBehaviorTreeNodeInfo key, std::any value) {
    if (XNBehaviorTreeBlackboard* board = blackboardOf(master)) board->Of(this)[key] = std::move(value);
}

// The pointer leads into the live dictionary and dangles once the entry is removed or the
// dictionary is cleared.
const std::any* XNBehaviorTreeNode::GetProcessData(const Avatar* master, XNBehaviorTreeNodeInfo key) const {
    const XNBehaviorTreeBlackboard* board = blackboardOf(master);
    const ProcessDictionary* dictionary = board ? board->Find(this) : nullptr;
    if (!dictionary) return nullptr;
    auto it = dictionary->find(key);
    return it == dictionary->end() ? nullptr : &it->second;
}

void XNBehaviorTreeNode::SetProcessData(Avatar* master, ProcessDictionary dictionary) {
    if (XNBehaviorTreeBlackboard* board = blackboardOf(master))
        board->Share(this, std::make_shared<ProcessDictionary>(std::move(dictionary)));
}

void XNBehaviorTreeNode::StartUpXNBehaviorTreeNode(Avatar* master) {
    XNBehaviorTreeBlackboard* board = blackboardOf(master);
    if (!board) return;
    // Cleared in place, so nodes already sharing this dictionary see it emptied as well. Only
    // children already in subNode receive it, so the list has to be built first.
    auto own = board->Handle(this);
    own->clear();
    for (XNBehaviorTreeNode* child : subNode)
        if (child) board->Share(child, own);
}

void XNBehaviorTreeNode::afterLoad() {
    forEachDynamicOutput([&](eng::NodePort& port) {
        eng::Node* other = port.connection();
        if (other && !dynamic_cast<XNBehaviorTreeNode*>(other))
            eng::logError("{}: port '{}' leads to {}, which is not a behaviour-tree node", name(), port.name(), other->name());
    });
}
