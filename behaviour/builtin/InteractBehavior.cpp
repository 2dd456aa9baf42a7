/*
 * Runs a timed pose on the still start and update borrowed from idle, and hands over to the
 * default link when its time is up.
 */
#include "behaviour/builtin/InteractBehavior.h"

#include "behaviour/builtin/IdleBehavior.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"

namespace {
// The pose always cross-fades over this, whatever fade it is started with.
constexpr float interactFadeTime = 0.3f;
} // namespace

InteractBehavior::InteractBehavior(Avatar* avatar) {
    m_caster = avatar;
    behaviorType = ::behaviorType::interactBehavior;
    configName = "InteractBehavior";
}

void InteractBehavior::DoBehavior(float) { IdleBehavior::StartStill(*this, AnimationType::interact, interactFadeTime); }

bool InteractBehavior::OnBehaviorUpdate() {
    IdleBehavior::UpdateStill(*this);
    // The frame was counted just above, and the comparison is strict: with frames of 0.25 s, the
    // third update (0.75) is the first past 0.6.
    if (BattleBase::battleSyetemFrameRate * static_cast<float>(currentFrame) > totalTime) DoDefaultLinkBehavior();
    return false;
}
