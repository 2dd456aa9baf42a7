/*
 * Places a timed area and judges hits with shapes that follow its visual. ApplyConfigInfo obtains
 * the visual or an empty anchor, copies the timing and positions it, so the caster and process
 * data must be set beforehand. OnTokenStart creates the shapes, and OnTokenUpdate tests them only
 * inside a hit window. Each avatar touched goes to HitProcess, which applies the hit limits and
 * queues the effects.
 */
#include "effects/magic/MagicBall_2DRangeHitToken.h"

#include "behaviour/ai/AIBase.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"
#include "combat/battle/Battle_ARPG.h"
#include "core/pool/DynamicPoolObject.h"
#include "core/pool/PoolBaseMono.h"
#include "effects/framework/ProcessData.h"
#include "effects/magic/MagicBall_2DRangeHit.h"
#include "effects/magic/MagicBall_AI.h"
#include "engine/object/Transform.h"

#include <fmt/format.h>

void MagicBall_2DRangeHitToken::ApplyConfigInfo(MagicBallBase& myConfig) {
    MagicBallToken::ApplyConfigInfo(myConfig);
    // This is null if no shared pointer holds the asset. The token then gets no shapes and queues
    // no effects, though the numbers below are still copied.
    m_info = myConfig.As<MagicBall_2DRangeHit>();
    // The fourth component is 1 so that the caster's matrix applies its translation as well as its
    // rotation.
    posOffsetV4 = glm::vec4(posOffset, 1.f);
    if (effectPath.empty()) {
        // The anchor stays with this token until it ends (life 0: until handed back), so no
        // later area can be given the same anchor while this one still stands on it.
        Avatar* owner = caster();
        eng::Ref<eng::Object> at = owner && owner->agent() ? owner->agent()->object() : nullptr;
        if (PoolBaseMono* pool = PoolBaseMono::Instance())
            m_DynamicGO = pool->AddDynamicPoolObjectEmpty(emptyAnchorName, 0.f, effectScale, [at](eng::Object* go) {
                if (eng::Object* a = at.get()) {
                    go->transform().setPosition(a->transform().position());
                    go->transform().setRotation(a->transform().rotation());
                }
            });
    } else {
        TakeVisual();
    }
    if (auto* info = dynamic_cast<MagicBall_2DRangeHit*>(&myConfig)) {
        ai_logicRange = info->ai_logicRange;
        hitBeginTime = info->hitBeginTime;
        hitEndTime = info->hitEndTime;
        beatBackSpeed = info->beatBackSpeed;
        maxOneHitCount = info->maxOneHitCount;
        addHitClipList = info->addHitClipList;
        // Comes last because placement needs the visual, ai_logicRange and hitBeginTime.
        if (info->autoPosition) SetMagicBallPos();
    }
}

// A target in the process data wins over the other choices; the area then takes its position and
// keeps its current rotation. Otherwise an area cast by an AI goes to the forecast for the nearest
// enemy, and one without such an enemy or under player control uses the caster's offset. Both of
// these face the caster's forward.
void MagicBall_2DRangeHitToken::SetMagicBallPos() {
    eng::Transform* t = visual();
    Avatar* owner = caster();
    if (!t || !owner) return;
    Avatar* target = nullptr;
    if (m_processData && m_processData->TryGetData(EffectProcessData::magicBallTarget, target) && target) {
        t->setPosition(target->position());
        return;
    }
    const bool playerControl = owner->m_ai ? owner->m_ai->IfPlayerControl() : owner->ifPlayer();
    Battle_ARPG* battle = Battle();
    Avatar* enemy = !playerControl && battle ? battle->GetNearestEnemy(owner->position(), owner->ObjectCamp()) : nullptr;
    if (enemy) {
        const glm::vec3 p = MagicBall_AI::Instance().GetForecastPosition(*enemy, ai_logicRange, hitBeginTime);
        // Only the height of posOffset counts here. A forecast of (3, 0, 7) with posOffset (1,
        // 0.5, 2) gives (3, 0.5, 7).
        t->setPosition({p.x, p.y + posOffset.y, p.z});
    } else {
        t->setPosition(glm::vec3(owner->localToWorldMatrix() * posOffsetV4));
    }
    const glm::vec3 fwd = owner->forward();
    if (glm::length(fwd) > 1e-5f) t->lookAlong(fwd);
}

void MagicBall_2DRangeHitToken::OnTokenStart() {
    BattleTool::Instance().DebugLog(fmt::format("{}-->2DRangeHitToken-->OnTokenStart", BattleTool::Instance().currentFrame));
    if (m_info) shapes.Start(m_info->hitJudgeGeomtry, m_DynamicGO ? m_DynamicGO->effGO.get() : nullptr);
}

bool MagicBall_2DRangeHitToken::IfInAddHitTime() const {
    // Without a time limit the extra windows are ignored, just as the main window is in
    // OnTokenUpdate.
    if (!(duration > 0.f)) return false;
    const float t = currentDuration();
    for (const glm::vec2& w : addHitClipList)
        if (w.x < t && t < w.y) return true;
    return false;
}

bool MagicBall_2DRangeHitToken::OnTokenUpdate() {
    const float t = currentDuration();
    // With duration 2 and a window from 0.3 to 0.5, a frame at 0.4 s is judged with the shapes at
    // factor 0.2. Overlapping windows still cause one judgement per frame.
    if ((duration > 0.f && hitBeginTime < t && t < hitEndTime) || IfInAddHitTime()) DoHitJudge();
    return true;
}

void MagicBall_2DRangeHitToken::DoHitJudge() {
    BattleTool::Instance().DebugLog(fmt::format("{}-->2DRangeHitToken-->Update", BattleTool::Instance().currentFrame));
    Avatar* owner = caster();
    if (!owner) return;
    const Camp camp = owner->ObjectCamp();
    shapes.Judge(current01Time(), camp, [this](Avatar& a) { HitProcess(&a); });
}

void MagicBall_2DRangeHitToken::HitProcess(Avatar* hit_avatar) {
    Avatar* owner = caster();
    if (!hit_avatar || !owner || !owner->IfCanHit(*hit_avatar)) return;
    // The record spans the token's whole life, so maxOneHitCount is shared by all windows and does
    // not start afresh in each.
    if (!hitDic.TryHit(hit_avatar, BattleTool::Instance().currentFrame, maxOneHitCount, minOneHitInterval)) return;
    NotifyBeHitted(*hit_avatar);
    OnTokenHitOther(*hit_avatar);
    const glm::vec3 beatBack = beatBackSpeed * eng::safeNormalize(owner->position() - hit_avatar->position());
    // beatbackVelocity is not among the copied keys, so the value computed here is the one the
    // effects receive.
    if (m_info)
        QueueEffects(m_info->effToTarget, *hit_avatar,
                     {EffectProcessData::EnemybehaviorToughnessDispel, EffectProcessData::rootBehaviorStiffLevel,
                      EffectProcessData::processLevel},
                     &beatBack);
}
