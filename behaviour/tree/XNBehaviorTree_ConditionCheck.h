#pragma once
#include "behaviour/tree/XNBehaviorTreeNode.h"

#include <memory>
#include <vector>

class ConditionConfig;

// Condition check: child 0 when the conditions hold between the avatar (caster) and its target,
// all of them (an empty list holds) or any of them (an empty list does not); child 1 otherwise
// and without a target.
class XNBehaviorTree_ConditionCheck : public XNBehaviorTreeNode {
public:
    bool ifSatisfiedAll = false;
    std::vector<std::shared_ptr<ConditionConfig>> allConditionConfig;

    void read(const eng::Fields& f) override;
    void BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack) override;
};
