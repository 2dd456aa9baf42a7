#pragma once
#include "behaviour/tree/XNBehaviorTreeNodeInfo.h"

#include <any>
#include <map>
#include <memory>
#include <unordered_map>

class XNBehaviorTreeNode;

// One avatar's process data of the tree nodes it runs. The nodes are shared by every avatar
// whose template names the tree; what a node remembers for one avatar lives here, in that
// avatar's AI, so two avatars on one tree never read each other's choices.
class XNBehaviorTreeBlackboard {
public:
    using ProcessDictionary = std::map<XNBehaviorTreeNodeInfo, std::any>;

    // The node's dictionary, made empty on first use.
    ProcessDictionary& Of(const XNBehaviorTreeNode* node);
    // The node's dictionary, or none when it has none yet.
    const ProcessDictionary* Find(const XNBehaviorTreeNode* node) const;
    // The node's dictionary as a handle that other nodes can be given.
    std::shared_ptr<ProcessDictionary> Handle(const XNBehaviorTreeNode* node);
    // The node uses this dictionary from now on (shared with every other holder).
    void Share(const XNBehaviorTreeNode* node, std::shared_ptr<ProcessDictionary> dictionary);
    void Clear() { m_dictionaries.clear(); }

private:
    std::unordered_map<const XNBehaviorTreeNode*, std::shared_ptr<ProcessDictionary>> m_dictionaries;
};
