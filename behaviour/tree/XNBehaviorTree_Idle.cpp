/*
 * Runs just the base update, so reaching this leaf queues no instruct.
 */
#include "behaviour/tree/XNBehaviorTree_Idle.h"

ENG_REGISTER_CONFIG(XNBehaviorTree_Idle, "XNBehaviorTree_Idle");

void XNBehaviorTree_Idle::BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack) {
    XNBehaviorTreeNode::BehaviorTreeUpdate(master, callBack);
}
