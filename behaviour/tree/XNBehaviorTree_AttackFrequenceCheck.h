#pragma once
#include "behaviour/tree/XNBehaviorTreeNode.h"

// Attack-frequency check: child 0 (attack) while the AI's attack decision holds, or when the
// avatar's minAttackInterval has passed since its last attack and its hostility toward its
// target is at least 99 (999999 without a target), which makes the decision, stamps the battle
// rhythm and the AI's lastAttackFrame; child 1 otherwise.
class XNBehaviorTree_AttackFrequenceCheck : public XNBehaviorTreeNode {
public:
    void BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack) override;
};
