/*
 * Pushes move_ai at each evaluation that reaches this leaf; an empty callBack is skipped.
 */
#include "behaviour/tree/XNBehaviorTree_MoveToTarget.h"

ENG_REGISTER_CONFIG(XNBehaviorTree_MoveToTarget, "XNBehaviorTree_MoveToTarget");

void XNBehaviorTree_MoveToTarget::BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack) {
    XNBehaviorTreeNode::BehaviorTreeUpdate(master, callBack);
    if (callBack) callBack(InputInstruct::move_ai);
}
