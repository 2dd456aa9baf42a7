#pragma once
#include "behaviour/tree/XNBehaviorTreeNode.h"

// Target check: child 1 when the avatar has a living target or finds an enemy in view (which
// becomes its target and is faced), child 0 when it finds none.
class XNBehaviorTree_IFGetTarget : public XNBehaviorTreeNode {
public:
    void BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack) override;
};
