/*
 * Keeps a living target or asks the current battle for a new one, then branches on the outcome. A
 * dead target counts as none, so the search repeats at each evaluation until an enemy is found.
 */
#include "behaviour/tree/XNBehaviorTree_IFGetTarget.h"

#include "behaviour/ai/AIBase.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"
#include "combat/battle/Battle_ARPG.h"

ENG_REGISTER_CONFIG(XNBehaviorTree_IFGetTarget, "XNBehaviorTree_IFGetTarget");

void XNBehaviorTree_IFGetTarget::BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack) {
    XNBehaviorTreeNode::BehaviorTreeUpdate(master, callBack);
    if (!HasTwoChildren() || !master) return;
    AIBase& ai = *master->m_ai;
    Avatar* target = ai.hostileAvatar();
    if (target && !target->ifDead()) {
        RunChild(1, master, callBack);
        return;
    }
    // Null without a battle or with one of another kind; both count as finding nobody.
    auto* battle = dynamic_cast<Battle_ARPG*>(BattleTool::Instance().m_battle.get());
    Avatar* found = nullptr;
    if (!battle || !battle->IFEnemyInSide(master, found) || !found) {
        RunChild(0, master, callBack);
        return;
    }
    ai.AddHostileAvatar(found);
    master->LookAt(ai.targetPos(), false);
    RunChild(1, master, callBack);
}
