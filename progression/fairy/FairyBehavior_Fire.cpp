/*
 * Plays one attack of the fairy. The start takes attack and interval from the profile, turns the
 * model and looks for an enemy in range; the update waits for the release time, shoots and ends.
 * The inherited end callback then returns the fairy to its default behaviour.
 */
#include "progression/fairy/FairyBehavior_Fire.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "combat/battle/Battle_ARPG.h"
#include "core/audio/AudioManager.h"
#include "effects/framework/EffectProcessData.h"
#include "effects/framework/ProcessData.h"
#include "effects/magic/MagicBallBase.h"
#include "effects/magic/MagicBallToken.h"
#include "combat/avatar/StiffLevel.h"
#include "progression/fairy/SceneObject_Fairy.h"
#include "progression/fairy/SceneObject_FairyConfig.h"
#include "progression/profile/PlayerInfoManager.h"

#include <glm/geometric.hpp>

namespace {
// The point to aim at: the agent's body marker where there is one, otherwise the avatar's
// position.
glm::vec3 bodyFront(const Avatar& a) {
    auto* agent = a.agent();
    if (agent && agent->m_bodyFront) return agent->m_bodyFront->transform().position();
    return a.position();
}
} // namespace

void FairyBehavior_Fire::OnBehaviorStart() {
    SceneObject_Fairy* fairy = m_fairy;
    fairy->PlayAnimation("Fire");
    const PlayerInfo& info = PlayerInfoManager::Instance().m_PlayerInfo;
    if (fairy->fakeAvatar) fairy->fakeAvatar->m_property->m_attack(info.GetFairyAttack());
    fairy->fireIntervel = info.GetFairyAttackSpeed();
    fireOver = false;
    beginFrame = BattleTool::Instance().currentFrame;

    Avatar* player = BattleTool::Instance().MainAvatar.get();
    eng::Transform* model = fairy->transform();
    if (model && player) model->lookAlong(player->forward());
    // Cleared before the early return below, because the behaviour is reused and would otherwise
    // fire on the strength of an earlier target.
    target.reset();
    getTarget = false;
    auto* battle = dynamic_cast<Battle_ARPG*>(BattleTool::Instance().m_battle.get());
    if (!battle || !player || !model) return;
    Avatar* nearest = battle->GetNearestEnemy(model->position(), player->ObjectCamp());
    if (nearest && glm::distance(nearest->position(), model->position()) <= maxTargetDistance) {
        target = nearest;
        glm::vec3 dir = bodyFront(*nearest) - model->position();
        // An enemy at the model's own position gives no direction to turn to.
        if (glm::length(dir) > 1e-5f) model->lookAlong(dir);
        getTarget = true;
    }
}

bool FairyBehavior_Fire::OnBehaviorUpdate() {
    const int32_t now = BattleTool::Instance().currentFrame;
    const float t = BattleBase::battleSyetemFrameRate * static_cast<float>(now - beginFrame);
    const SceneObject_FairyConfig& config = *m_fairy->m_config;
    if (!getTarget) return true;
    // Checked before the release, so a fireTimePoint at or past fireDuration ends the behaviour
    // without a shot.
    if (config.fireDuration < t) return true;
    if (t > config.fireTimePoint && !fireOver) {
        fireOver = true;
        if (AudioManager* audio = AudioManager::Instance(); audio && !config.audioName.empty())
            audio->PlaySound(config.audioName, PlayerInfoManager::Instance().m_PlayerInfo.effectVolum);
        m_fairy->Shoot();
        // Restarts the interval at the release, not when the shot fell due: due at frame 100 and
        // released at 110, the next one counts from 110.
        m_fairy->lastFiresFrame = now;
        return true;
    }
    return false;
}
