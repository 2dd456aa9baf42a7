/*
 * Reads the instruct stored for this node and avatar and forwards it through callBack.
 */
#include "behaviour/tree/XNBehaviorTree_DoAttack.h"

ENG_REGISTER_CONFIG(XNBehaviorTree_DoAttack, "XNBehaviorTree_DoAttack");

void XNBehaviorTree_DoAttack::BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack) {
    XNBehaviorTreeNode::BehaviorTreeUpdate(master, callBack);
    const std::any* stored = GetProcessData(master, XNBehaviorTreeNodeInfo::suitableBehaviorInstruct);
    // The pointer form of any_cast gives null on another type instead of throwing, so the value
    // must be stored as exactly InputInstruct.
    const InputInstruct* instruct = stored ? std::any_cast<InputInstruct>(stored) : nullptr;
    if (instruct && callBack) callBack(*instruct);
}
