/*
 * Turns the follow and attack states into instructs in the avatar's AI queue. Begin and update
 * both push, since the AI empties its queue at the end of a frame and an instruct lasts no longer
 * than that.
 */
#include "behaviour/ai/graph/BattleAI_StateLogic.h"

#include "behaviour/ai/AIBase.h"
#include "combat/avatar/Avatar.h"
#include "engine/base/Log.h"

namespace {
void push(Avatar* avatar, InputInstruct instruct) {
    if (avatar && avatar->m_ai) avatar->m_ai->AddExternalInput(instruct);
}
} // namespace

void BattleAI_StateLogicFollow::OnStateBegin(Avatar* avatar) { push(avatar, InputInstruct::move_ai); }

void BattleAI_StateLogicFollow::OnStateUpdate(Avatar* avatar) { push(avatar, InputInstruct::move_ai); }

void BattleAI_StateLogicAttack::Attack(Avatar* avatar, bool log) {
    if (!avatar) return;
    if (avatar->curAvaliableAttackInfo.empty()) {
        if (log) eng::logInfo("attack_b");
        push(avatar, InputInstruct::attack_b);
    }
    // Turns the avatar on each call, even when no instruct was pushed.
    if (avatar->m_ai) avatar->LookAt(avatar->m_ai->targetPos(), false);
}

void BattleAI_StateLogicAttack::OnStateBegin(Avatar* avatar) { Attack(avatar, true); }

void BattleAI_StateLogicAttack::OnStateUpdate(Avatar* avatar) { Attack(avatar, false); }
