#pragma once
#include "behaviour/tree/XNBehaviorTreeBlackboard.h"
#include "core/input/InputInstruct.h"
#include "engine/graph/Node.h"

#include <any>
#include <functional>
#include <vector>

class Avatar;

// A node of an enemy behaviour tree: a node-graph node evaluated from the root once per avatar
// frame. Checks pick one of their two children (the nodes on their "CheckList 0" and
// "CheckList 1" ports); leaves push input instructs into the avatar's AI queue. The tree never
// starts a behaviour: the instructs wake behaviours exactly as the player's keys do.
//
// Nodes are shared by every avatar on the tree. The children lists are built from the ports on
// first use and shared; the process data is kept per avatar (in its AI).
class XNBehaviorTreeNode : public eng::Node {
public:
    // Pushes an instruct into the avatar's AI input.
    using PushFunc = std::function<void(InputInstruct)>;
    using ProcessDictionary = XNBehaviorTreeBlackboard::ProcessDictionary;

    // Declares the input port "previousChecker" (for the editor; nothing reads it).
    XNBehaviorTreeNode();

    // The children, from the dynamic output ports; empty until the first update.
    std::vector<XNBehaviorTreeNode*> subNode;

    // One evaluation for the avatar. The base builds the children when the list is empty;
    // every kind runs it first.
    virtual void BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack);
    virtual bool NodeLogicFun() { return false; }
    // Empties the children lists of the children, then its own, so they are built again.
    virtual void OnDisableXNBehaviorTree();

    // ---- the avatar's process data of this node ----
    // Sets or adds.
    void AddProcessData(Avatar* master, XNBehaviorTreeNodeInfo key, std::any value);
    // The value, or none.
    const std::any* GetProcessData(const Avatar* master, XNBehaviorTreeNodeInfo key) const;
    // Replaces the dictionary.
    void SetProcessData(Avatar* master, ProcessDictionary dictionary);
    // Empties the dictionary and hands the same dictionary to each child.
    void StartUpXNBehaviorTreeNode(Avatar* master);

    // Logs the ports connected to nodes that are not tree nodes (they give no child).
    void afterLoad() override;

protected:
    // Exactly two children: the only shape a check acts on.
    bool HasTwoChildren() const { return subNode.size() == 2; }
    void RunChild(size_t index, Avatar* master, const PushFunc& callBack) const;

private:
    // Port i of the dynamic outputs counts when it is named "CheckList " + i and connected.
    void BuildSubNode();
};
