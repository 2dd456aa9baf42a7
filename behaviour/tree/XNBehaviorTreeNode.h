#pragma once
#include "engine/graph/Node.h"

// A node of an enemy behaviour tree.
class XNBehaviorTreeNode : public eng::Node {
public:
    // Clears the tree's per-avatar caches; the battle calls it on the root when it is disabled.
    virtual void OnDisableXNBehaviorTree() {}
};
