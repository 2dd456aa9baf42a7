#pragma once
#include "behaviour/tree/XNBehaviorTreeNode.h"

// Leaf: pushes the attack instruct that the range check above it chose for this avatar; nothing
// when none was chosen.
class XNBehaviorTree_DoAttack : public XNBehaviorTreeNode {
public:
    void BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack) override;
};
