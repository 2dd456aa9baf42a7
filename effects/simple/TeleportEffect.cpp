/*
 * Moves the carrier once at effect start and optionally back at the end. OnEffectStart saves
 * position and heading, then asks FindTarget for an enemy, which decides between landing behind it
 * and a plain forward jump. OnEffectEnd relies on the saved pair, so both must be stored before
 * the carrier is placed.
 */
#include "effects/simple/TeleportEffect.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"

#include <cmath>

namespace {
glm::vec2 ground(glm::vec3 v) { return {v.x, v.z}; }

// Places the carrier (through its agent, so its trail follows) and turns it at once.
void place(Avatar& carrier, glm::vec3 position, glm::vec3 faceToward) {
    if (auto* agent = carrier.agent()) agent->SetPosition(position);
    else carrier.setPosition(position);
    carrier.Rotation(faceToward, true);
}
} // namespace

Avatar* TeleportEffect::FindTarget(Avatar& carrier) const {
    BattleBase* battle = BattleTool::Instance().m_battle.get();
    if (!battle) return nullptr;
    const glm::vec3 from = carrier.position();
    const glm::vec3 forward = carrier.forward();
    Avatar* best = nullptr;
    float bestDistance = 999.9f;
    battle->ForeachAvatar([&](Avatar* other) {
        if (!other || other == &carrier || !carrier.IfEnemy(other->ObjectCamp())) return;
        const glm::vec2 offset = ground(other->position()) - ground(from);
        const float d = glm::length(offset);
        // At zero distance there is no direction to divide out; the enemy is skipped.
        if (!(d > 0.f)) return;
        const glm::vec2 dir = offset / d;
        const float p = dir.x * forward.x + dir.y * forward.z;
        // p is the cosine of the angle to a level forward, and 0.7071 is 45 degrees to either
        // side. With teleportDistance 2, an enemy at 1.5 must be inside that cone, while one at
        // 0.4 or nearer only has to be ahead.
        const bool inCone = (p > 0.7071f && d <= teleportDistance) || (p > 0.f && d <= 0.2f * teleportDistance);
        if (inCone && d < bestDistance) {
            best = other;
            bestDistance = d;
        }
    });
    return best;
}

void TeleportEffect::OnEffectStart(Avatar* carrier) {
    EffectBase::OnEffectStart(carrier);
    if (!carrier) return;
    oldPos = carrier->position();
    oldForward = carrier->forward();
    if (Avatar* target = FindTarget(*carrier)) {
        const glm::vec3 targetPos = target->position();
        glm::vec3 u = targetPos - oldPos;
        u.y = 0.f;
        u = glm::length(u) > 0.f ? glm::normalize(u) : oldForward;
        const float reach = target->m_property->avatarRange() + carrier->m_property->avatarRange();
        // Past the target by both radii: from x = 0, a target at x = 3 and radii of 0.5 each give
        // a landing at x = 4.
        glm::vec3 landing = targetPos + u * reach;
        landing.y = oldPos.y;
        place(*carrier, landing, targetPos);
        glm::vec3 facing = targetPos - landing;
        facing.y = 0.f;
        // The return uses this new heading, so the carrier goes back to its old place still facing
        // the way it turned here.
        if (glm::length(facing) > 0.f) oldForward = glm::normalize(facing);
    } else {
        const glm::vec3 landing = oldPos + oldForward * teleportDistance;
        place(*carrier, landing, landing + oldForward);
    }
}

void TeleportEffect::OnEffectEnd() {
    EffectBase::OnEffectEnd();
    Avatar* carrier = caster.get();
    if (!ifTeleportBack || !carrier) return;
    place(*carrier, oldPos, oldPos + oldForward);
}
