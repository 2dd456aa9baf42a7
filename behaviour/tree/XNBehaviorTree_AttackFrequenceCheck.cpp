#include "behaviour/tree/XNBehaviorTree_AttackFrequenceCheck.h"

#include "behaviour/ai/AIBase.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleRhythmSystem.h"
#include "combat/battle/BattleTool.h"

ENG_REGISTER_CONFIG(XNBehaviorTree_AttackFrequenceCheck, "XNBehaviorTree_AttackFrequenceCheck");

namespace {
// The hostility an avatar needs toward its target before it attacks.
constexpr float attackHostility = 100.f - 1.f;
} // namespace

void XNBehaviorTree_AttackFrequenceCheck::BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack) {
    XNBehaviorTreeNode::BehaviorTreeUpdate(master, callBack);
    if (!HasTwoChildren() || !master) return;
    AIBase& ai = *master->m_ai;
    if (ai.attackDecision) {
        RunChild(0, master, callBack);
        return;
    }
    // The avatar's own interval, read at every evaluation (the node is shared by many avatars).
    const float interval = master->m_property->minAttackInterval;
    const int frame = BattleTool::Instance().currentFrame;
    const float elapsed = BattleBase::battleSyetemFrameRate * static_cast<float>(frame - ai.lastAttackFrame);
    if (elapsed >= interval && ai.maxHostileValue() >= attackHostility) {
        RunChild(0, master, callBack);
        ai.attackDecision = true;
        BattleRhythmSystem::Instance().SuccessAttackInstruct();
        ai.lastAttackFrame = frame;
    } else {
        RunChild(1, master, callBack);
    }
}
