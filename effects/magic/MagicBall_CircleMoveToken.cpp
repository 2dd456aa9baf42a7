/*
 * Moves one ball of a ring and judges its hits. ApplyConfigInfo fixes the start frame and the
 * caster's node, and each update derives the ball's place from the frames passed since then and
 * from where the caster stands now, so the circle travels with the caster. The shapes are judged
 * after the move, at the new place. An accepted hit ends the ball through OnOutOfDistance, while a
 * lost caster ends it through the false returned by OnTokenUpdate.
 */
#include "effects/magic/MagicBall_CircleMoveToken.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "core/pool/DynamicPoolObject.h"
#include "effects/magic/MagicBall_CircleMove.h"
#include "engine/object/Transform.h"

#include <algorithm>

void MagicBall_CircleMoveToken::ApplyConfigInfo(MagicBallBase& myConfig) {
    MagicBallToken::ApplyConfigInfo(myConfig);
    m_info = myConfig.As<MagicBall_CircleMove>();
    TakeVisual();
    m_go = m_DynamicGO ? m_DynamicGO->effGO.get() : nullptr;
    Avatar* owner = caster();
    roundTransform = owner && owner->agent() ? owner->agent()->object() : nullptr;
    shotFrame = BattleTool::Instance().currentFrame;
    // Copies just the settings part of the asset, so this ball flies with its own values; an asset
    // of another kind leaves the defaults.
    if (auto* info = dynamic_cast<MagicBall_CircleMove*>(&myConfig))
        static_cast<MagicBall_CircleMoveSettings&>(*this) = *info;
}

void MagicBall_CircleMoveToken::OnTokenStart() {
    if (m_info) shapes.Start(m_info->hitJudgeGeomtry, m_DynamicGO ? m_DynamicGO->effGO.get() : nullptr);
}

glm::vec3 MagicBall_CircleMoveToken::GetCurrentFrameTargetPos() const {
    eng::Transform* t = visual();
    eng::Object* centre = roundTransform.get();
    // Without a centre the ball stays where it is; without a visual there is no position and the
    // origin is returned.
    if (!t || !centre) return t ? t->position() : glm::vec3(0.f);
    const float time =
        BattleBase::battleSyetemFrameRate * static_cast<float>(BattleTool::Instance().currentFrame - shotFrame);
    // With offsetAngle 0, roundSpeed 1 and about 1.57 seconds passed, theta is a quarter turn,
    // which puts the ball circleRange units along +x from the caster.
    const float theta = offsetAngle + time * roundSpeed;
    const glm::vec3 c = centre->transform().position();
    const glm::vec3 orbit =
        glm::vec3(std::sin(theta), 0.f, std::cos(theta)) * circleRange + glm::vec3(c.x, c.y + posOffset.y, c.z);
    // No blend time: straight onto the circle.
    const float s = smoothLerpTime > 0.f ? std::clamp(time / smoothLerpTime, 0.f, 1.f) : 1.f;
    // The flight part starts from the ball's present position, not from the cast point, so the
    // blend builds on the previous frame's result. With smoothLerpTime 1, after 0.25 seconds the
    // result is three quarters flight step and one quarter circle; from 1 second on it is purely
    // the circle.
    return glm::mix(t->position() + beginDir * shotSpeed, orbit, s);
}

bool MagicBall_CircleMoveToken::OnTokenUpdate() {
    if (!roundTransform) return false;
    Avatar* owner = caster();
    // A caster can still be reachable while disabled or waiting for removal, and the ball must not
    // keep circling it.
    if (!owner || owner->curState == SceneObjectState::disable || owner->curState == SceneObjectState::needRemove)
        return false;
    if (eng::Transform* t = visual()) {
        const glm::vec3 from = t->position();
        const glm::vec3 to = GetCurrentFrameTargetPos();
        t->setPosition(to);
        const glm::vec3 step = eng::safeNormalize(to - from);
        // A normalized step has length 1, or 0 when the ball did not move; in that case it keeps
        // its facing.
        if (glm::length(step) > 0.5f) t->lookAlong(step);
    }
    // Only the camps the caster is hostile to take the hit (TakeEnemyHit).
    shapes.Judge(current01Time(), owner->ObjectCamp(), [this](Avatar& a) { HitProcess(&a); });
    return true;
}

void MagicBall_CircleMoveToken::HitProcess(Avatar* hit_avatar) {
    // The limit of 1 lets an avatar be hit once. A refused hit leaves the ball flying.
    if (!TakeEnemyHit(hit_avatar, hitDic, 1, lastHitFrame)) return;
    if (m_info)
        QueueEffects(m_info->effToTarget, *hit_avatar,
                     {EffectProcessData::EnemybehaviorToughnessDispel, EffectProcessData::rootBehaviorStiffLevel,
                      EffectProcessData::beatbackVelocity});
    if (m_DynamicGO) m_DynamicGO->ifOver = true;
    if (eng::Transform* t = visual()) {
        // Position and rotation are captured by value, so the end visual does not depend on the
        // ball's transform.
        const glm::vec3 at = t->position();
        const glm::quat rot = UpAlong(-t->forward());
        ShowEndVisual(effectEndPath, [=](eng::Transform& e) {
            e.setPosition(at);
            e.setRotation(rot);
        });
    }
    // Comes last, because the steps above still use the ball and its visual.
    OnOutOfDistance();
}
