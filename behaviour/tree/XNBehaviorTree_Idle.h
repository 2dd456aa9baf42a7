#pragma once
#include "behaviour/tree/XNBehaviorTreeNode.h"

// Leaf: pushes nothing; without a move instruct the avatar returns to idle.
class XNBehaviorTree_Idle : public XNBehaviorTreeNode {
public:
    void BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack) override;
};
