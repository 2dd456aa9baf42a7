#include "behaviour/runtime/BattleBehavior.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"

Avatar* BattleBehavior::m_avatar() const { return dynamic_cast<Avatar*>(m_caster.get()); }

void BattleBehavior::OnBehaviorInitialize(EventInfos& objs) {
    if (Avatar* const* owner = GetInfo<Avatar*>(objs, 0)) m_caster = *owner;
}

void BattleBehavior::DoBehavior(float fadeTime) {
    (void)fadeTime;
    m_behaviorState = true;
    startFrame = BattleTool::Instance().currentFrame;
    currentFrame = 0;
}
