/*
 * Flies one ball along a fixed line. The aim is computed once, while the config is applied, and
 * later updates just step along the visual's forward and judge hits, so a target that changes
 * course can be missed. An accepted hit queues the effects, places the end visual and ends the
 * ball.
 */
#include "effects/magic/MagicBall_MoveHitToken.h"

#include "behaviour/clip/HitJudgeTool.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/Battle_ARPG.h"
#include "core/pool/DynamicPoolObject.h"
#include "effects/magic/MagicBall_AI.h"
#include "effects/magic/MagicBall_MoveHit.h"
#include "engine/object/Transform.h"

void MagicBall_MoveHitToken::ApplyConfigInfo(MagicBallBase& myConfig) {
    MagicBallToken::ApplyConfigInfo(myConfig);
    m_info = myConfig.As<MagicBall_MoveHit>();
    if (auto* info = dynamic_cast<MagicBall_MoveHit*>(&myConfig)) static_cast<MagicBall_MoveHitSettings&>(*this) = *info;
    TakeVisual();
    m_go = m_DynamicGO ? m_DynamicGO->effGO.get() : nullptr;
    // Aiming needs the copied speed and the visual's position, so it follows both the settings and
    // TakeVisual.
    SetMagicBallPos();
}

void MagicBall_MoveHitToken::SetMagicBallPos() {
    Avatar* owner = caster();
    Battle_ARPG* battle = Battle();
    eng::Transform* t = visual();
    if (!owner || !battle || !t) return;
    // A player's ball looks for enemies in view, within one and a half times its flight distance;
    // other camps take the nearest enemy to the caster.
    Avatar* target = owner->ObjectCamp() == Camp::player
                         ? battle->GetViewNearestEnemy(owner, 1.5f * maxAvaliableDis, 0.5f, owner->ObjectCamp())
                         : battle->GetNearestEnemy(owner->position(), owner->ObjectCamp());
    if (!target) return;
    targetPos = MagicBall_AI::Instance().GetForecastPositionForMoveHit(*target, t->position(), speed);
    const glm::vec3 dir = targetPos - t->position();
    // An aim point on top of the ball gives no direction, and normalizing a zero vector would
    // yield NaN.
    if (glm::length(dir) > 1e-5f) t->lookAlong(glm::normalize(dir));
}

void MagicBall_MoveHitToken::OnTokenStart() {
    if (m_info) shapes.Start(m_info->hitJudgeGeomtry, m_DynamicGO ? m_DynamicGO->effGO.get() : nullptr);
}

bool MagicBall_MoveHitToken::OnTokenUpdate() {
    // Returning true keeps the token alive although it stays idle.
    if (!(duration > 0.f)) return true;
    // speed is per second, so it is scaled by the frame time: at speed 2 the ball covers 2 units
    // over one second of updates.
    if (eng::Transform* t = visual()) t->translate(t->forward() * (BattleBase::battleSyetemFrameRate * speed));
    // Only the camps the caster is hostile to take the hit (TakeEnemyHit).
    if (Avatar* owner = caster())
        shapes.Judge(current01Time(), owner->ObjectCamp(), [this](Avatar& a) { HitProcess(&a); });
    return true;
}

void MagicBall_MoveHitToken::HitProcess(Avatar* hit_avatar) {
    // A refused hit leaves the ball in flight, so it can pass through that avatar and reach
    // another.
    if (!TakeEnemyHit(hit_avatar, hitDic, maxOneHitCount, lastHitFrame)) return;
    if (m_info)
        QueueEffects(m_info->effToTarget, *hit_avatar,
                     {EffectProcessData::EnemybehaviorToughnessDispel, EffectProcessData::rootBehaviorStiffLevel,
                      EffectProcessData::beatbackVelocity});
    if (m_DynamicGO) m_DynamicGO->ifOver = true;
    if (eng::Transform* t = visual()) {
        const glm::vec3 fwd = t->forward(), right = t->right(), ball = t->position();
        const glm::vec3 at = hit_avatar->position();
        const glm::vec3 offset = hitEffectOffset;
        ShowEndVisual(effectEndPath, [=](eng::Transform& e) {
            // The height term swaps the target's height for the ball's. With the target at height
            // 0, the ball at 1.2 and level flight, an offset.x of 0.5 puts the visual half a unit
            // past the target's position at height 1.2.
            e.setPosition(at + offset.x * fwd + (ball.y - at.y) * glm::vec3(0.f, 1.f, 0.f) + offset.z * right);
            e.setRotation(UpAlong(-fwd));
        });
    }
    OnOutOfDistance();
}
