#pragma once
#include "behaviour/tree/XNBehaviorTreeNode.h"

// Leaf: pushes move_ai, so the move behaviour chases the target.
class XNBehaviorTree_MoveToTarget : public XNBehaviorTreeNode {
public:
    void BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack) override;
};
