#pragma once
#include "behaviour/tree/XNBehaviorTreeNode.h"

// Leaf: pushes move_Circuitous (circling the target) into the avatar's queue while the avatar is
// more than 2 from its AI target position; nothing closer, so the avatar stands.
class XNBehaviorTree_CircuitousMove : public XNBehaviorTreeNode {
public:
    void BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack) override;
};
