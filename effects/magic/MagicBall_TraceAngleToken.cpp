/*
 * Steers one ball toward a target chosen once, while the config is applied. What is kept is the
 * target's node, not a point, so each update sees where the target is now: it turns the ball,
 * moves it, then judges hits at the new place. If the node is lost, the ball flies straight on and
 * does not look for another target. The first accepted hit ends it.
 */
#include "effects/magic/MagicBall_TraceAngleToken.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/Battle_ARPG.h"
#include "core/pool/DynamicPoolObject.h"
#include "effects/magic/MagicBall_TraceAngle.h"
#include "engine/object/Transform.h"

#include <algorithm>

void MagicBall_TraceAngleToken::ApplyConfigInfo(MagicBallBase& myConfig) {
    MagicBallToken::ApplyConfigInfo(myConfig);
    m_info = myConfig.As<MagicBall_TraceAngle>();
    if (auto* info = dynamic_cast<MagicBall_TraceAngle*>(&myConfig))
        static_cast<MagicBall_TraceAngleSettings&>(*this) = *info;
    TakeVisual();
    // Comes after TakeVisual, because aiming turns the visual.
    SetMagicBallPos();
}

void MagicBall_TraceAngleToken::SetMagicBallPos() {
    Avatar* owner = caster();
    Battle_ARPG* battle = Battle();
    eng::Transform* t = visual();
    if (!owner || !battle || !t) return;
    Avatar* target = owner->ObjectCamp() == Camp::player
                         ? battle->GetViewNearestEnemy(owner->position(), owner->forward(), owner->ObjectCamp())
                         : battle->GetNearestEnemy(owner->position(), owner->ObjectCamp());
    // Set before the target is tested, so a ball without a target still flies the way the caster
    // faces.
    if (owner->agent()) t->setRotation(owner->agent()->transform().rotation());
    if (!target || !target->agent()) return;
    eng::Object* front = target->agent()->m_bodyFront.get();
    // The body-front node is preferred; without one the ball homes on the agent's own node.
    target_trans = front ? front : target->agent()->object();
    if (eng::Object* node = target_trans.get()) {
        const glm::vec3 dir = node->transform().position() - t->position();
        if (glm::length(dir) > 1e-5f) t->lookAlong(glm::normalize(dir));
    }
}

void MagicBall_TraceAngleToken::OnTokenStart() {
    if (m_info) shapes.Start(m_info->hitJudgeGeomtry, m_DynamicGO ? m_DynamicGO->effGO.get() : nullptr);
}

bool MagicBall_TraceAngleToken::OnTokenUpdate() {
    // Without a time limit the ball neither turns, moves nor hits, but the token stays alive.
    if (!(duration > 0.f)) return true;
    FixForward();
    Avatar* owner = caster();
    if (!owner) return true;
    // The camps the caster is not hostile to are passed over (TakeEnemyHit).
    shapes.Judge(current01Time(), owner->ObjectCamp(), [this](Avatar& a) { HitProcess(&a); });
    return true;
}

void MagicBall_TraceAngleToken::FixForward() {
    eng::Transform* t = visual();
    if (!t) return;
    const glm::vec3 f = t->forward();
    // Starting from the present forward means that without a node the dot product is about 1 and
    // no turn happens.
    glm::vec3 d = f;
    if (eng::Object* node = target_trans.get()) d = eng::safeNormalize(node->transform().position() - t->position());
    // The length test skips a node lying on the ball, which gives no direction. A dot product of
    // 0.99 is about 8 degrees; a target within that angle is not corrected for.
    if (glm::length(d) > 0.5f && glm::dot(f, d) < 0.99f) {
        // With angleSpeed 0.5 and a target 90 degrees to the side, the first frame turns the ball
        // 45 degrees and the next about half of what remains. Values above 1, such as the default
        // 2, are clamped and turn it fully at once.
        const glm::vec3 turned = eng::safeNormalize(glm::mix(f, d, std::clamp(angleSpeed, 0.f, 1.f)));
        // At a share of 0.5, a target exactly behind cancels the forward to zero; the ball then
        // keeps its heading instead of taking an invalid one.
        if (glm::length(turned) > 0.5f) t->lookAlong(turned);
    }
    // Reads forward again, so the step already follows the new heading.
    t->translate(t->forward() * (BattleBase::battleSyetemFrameRate * speed));
}

void MagicBall_TraceAngleToken::HitProcess(Avatar* hit_avatar) {
    if (!TakeEnemyHit(hit_avatar, hitDic, maxOneHitCount, lastHitFrame)) return;
    // Reached only for accepted hits, before the effects are queued.
    OnTokenHitOther(*hit_avatar);
    if (m_info)
        QueueEffects(m_info->effToTarget, *hit_avatar,
                     {EffectProcessData::EnemybehaviorToughnessDispel, EffectProcessData::rootBehaviorStiffLevel,
                      EffectProcessData::beatbackVelocity});
    if (eng::Transform* t = visual()) {
        // x and z follow the ball's own axes while y is world up, so an offset of (1, 0.5, 0) lies
        // one unit ahead along the flight and half a unit higher.
        const glm::vec3 at = t->position() + hitEffectOffset.x * t->forward() +
                             hitEffectOffset.y * glm::vec3(0.f, 1.f, 0.f) + hitEffectOffset.z * t->right();
        const glm::quat rot = t->rotation();
        ShowEndVisual(effectEndPath, [=](eng::Transform& e) {
            e.setPosition(at);
            e.setRotation(rot);
        });
    }
    // Ends the ball last, once its position and rotation have been captured for the end visual.
    OnOutOfDistance();
}
