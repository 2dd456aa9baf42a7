/*
 * Turns an effect's start into one event carrying a single string argument.
 */
#include "effects/simple/GameEventEffect.h"

#include "combat/battle/BattleTool.h"

void GameEventEffect::OnEffectStart(Avatar* carrier) {
    EffectBase::OnEffectStart(carrier);
    BattleTool::Instance().m_GameEventGroup.Dispatch(eventType, EventInfos{eventInfo});
}
