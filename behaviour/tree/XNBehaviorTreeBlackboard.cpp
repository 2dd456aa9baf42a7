/*
 * Keeps process dictionaries by node address behind shared pointers, so several nodes can hold the
 * same one. Handle and Of create a dictionary on demand, while Find only looks.
 */
#include "behaviour/tree/XNBehaviorTreeBlackboard.h"

std::shared_ptr<XNBehaviorTreeBlackboard::ProcessDictionary> XNBehaviorTreeBlackboard::Handle(const XNBehaviorTreeNode* node) {
    auto& slot = m_dictionaries[node];
    if (!slot) slot = std::make_shared<ProcessDictionary>();
    return slot;
}

XNBehaviorTreeBlackboard::ProcessDictionary& XNBehaviorTreeBlackboard::Of(const XNBehaviorTreeNode* node) {
    return *Handle(node);
}

const XNBehaviorTreeBlackboard::ProcessDictionary* XNBehaviorTreeBlackboard::Find(const XNBehaviorTreeNode* node) const {
    auto it = m_dictionaries.find(node);
    return it == m_dictionaries.end() || !it->second ? nullptr : it->second.get();
}

// A null handle becomes a new empty dictionary. Nodes that held this node's former dictionary keep
// it.
void XNBehaviorTreeBlackboard::Share(const XNBehaviorTreeNode* node, std::shared_ptr<ProcessDictionary> dictionary) {
    m_dictionaries[node] = dictionary ? std::move(dictionary) : std::make_shared<ProcessDictionary>();
}
