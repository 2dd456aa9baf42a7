/*
 * Decides whether a state graph may leave a state, and which state node comes next.
 * GetNextDecision stores the avatar, then CheckCondition asks the battle once whether an enemy is
 * inside and runs the listed checks, which read ifInSide and tragetPos from the node. These fields
 * belong to the latest evaluation, so the single checks rely on CheckCondition having run first.
 */
#include "behaviour/ai/graph/BattleAI_CheckNode.h"

#include "behaviour/ai/graph/BattleAI_StateNode.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"
#include "combat/battle/Battle_ARPG.h"
#include "engine/base/Log.h"

ENG_REGISTER_CONFIG(BattleAI_CheckNode, "BattleAI_CheckNode");

BattleAI_CheckNode::BattleAI_CheckNode() {
    addInput("previousNode");
    addOutput("CheckResultList");
}

void BattleAI_CheckNode::read(const eng::Fields& f) {
    f.get("id", id);
    f.get("checkList", checkList);
}

BattleAI_StateNode* BattleAI_CheckNode::previousNode() const {
    return dynamic_cast<BattleAI_StateNode*>(connectedNode("previousNode"));
}

BattleAI_StateNode* BattleAI_CheckNode::CheckResultList() const {
    return dynamic_cast<BattleAI_StateNode*>(connectedNode("CheckResultList"));
}

bool BattleAI_CheckNode::GetNextDecision(Avatar* a, BattleAI_StateNode*& next) {
    avatar = a;
    next = nullptr;
    if (!CheckCondition()) return false;
    next = CheckResultList();
    // Still a pass: the caller gets true with a null next and must cope with it.
    if (!next) eng::logError("{}--检测成功但输出未赋值", id);
    return true;
}

bool BattleAI_CheckNode::CheckCondition() {
    ifInSide = false;
    auto* battle = dynamic_cast<Battle_ARPG*>(BattleTool::Instance().m_battle.get());
    // Without an avatar or a Battle_ARPG battle ifInSide stays false, so TargetNotInView holds and
    // TargetInView fails.
    if (Avatar* a = avatar.get(); a && battle) ifInSide = battle->IFEnemyInSide(a, tragetPos);
    // The first failure ends the loop; an empty list passes.
    for (BattleAICheck check : checkList)
        if (!CheckOneCondition(check)) return false;
    return true;
}

bool BattleAI_CheckNode::CheckOneCondition(BattleAICheck check) {
    switch (check) {
    case BattleAICheck::TargetInView: return CheckTargetInView(true);
    case BattleAICheck::TargetNotInView: return CheckTargetInView(false);
    case BattleAICheck::TargetInAttackRange: return InAttackRange(true);
    case BattleAICheck::TargetNotInAttackRange: return InAttackRange(false);
    }
    return false;
}

bool BattleAI_CheckNode::CheckTargetInView(bool trueIsIn) { return trueIsIn ? ifInSide : !ifInSide; }

bool BattleAI_CheckNode::InAttackRange(bool trueIsIn) {
    Avatar* a = avatar.get();
    auto* agent = a ? a->agent() : nullptr;
    // Without an agent or its object both range checks fail, whichever sense was asked for.
    if (!agent || !agent->object()) return false;
    const bool inRange = glm::distance(agent->object()->transform().position(), tragetPos) < agent->avatarAttackRange;
    return trueIsIn ? inRange : !inRange;
}
