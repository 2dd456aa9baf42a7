#pragma once
#include "behaviour/tree/XNBehaviorTreeNode.h"

#include <vector>

// Attack-range check: the attacks whose reach covers the target (distance minus the target's
// body radius), restricted to targetIndex when it is set; one of them, picked at random, is
// written into child 0's process data as the instruct of that attack, and child 0 runs. Child 1
// without a target or without an attack in reach.
class XNBehaviorTree_AttackRangeCheck : public XNBehaviorTreeNode {
public:
    // Indices into the attack ranges that may be chosen; empty = all.
    std::vector<int> targetIndex;

    void read(const eng::Fields& f) override;
    void BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack) override;
};
