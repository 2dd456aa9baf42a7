/*
 * Runs a weapon's hit window frame by frame. The window start empties both hit tables and
 * announces itself on the owner's bus, each update passes the battle's avatars and breakable props
 * through the same weapon test, and the window end announces the close. Avatars go through hitDic,
 * which allows repeats up to maxOneHitCount, while props go through hittedSobjList, which allows
 * one hit. The clip itself is not changed by a hit, since everything that varies lives in State.
 */
#include "behaviour/clip/HitJudgeBehaviorClip.h"

#include "behaviour/clip/HitJudgeTool.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "combat/weapon/WeaponHandle.h"
#include "core/config/ConfigBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/framework/ProcessData.h"
#include "engine/base/Log.h"

ENG_REGISTER_CONFIG(HitJudgeBehaviorClip, "HitJudgeBehaviorClip");

void HitJudgeBehaviorClip::read(const eng::Fields& f) {
    f.read<HitWindowSettings>(*this);
}

void HitJudgeBehaviorClip::OnClipStart(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    // A state used for an earlier window still holds its hits, and those targets would otherwise
    // stay at their limit.
    state.hitDic.Clear();
    state.m_behavior = &behavior;
    state.m_avatar = behavior.m_avatar();
    if (Avatar* owner = state.m_avatar.get())
        owner->m_eventGroup.Dispatch(AvatarBattleEventType::NearHitJudgeBegin, EventInfos{state.duration});
    state.hittedSobjList.Clear();
}

bool HitJudgeBehaviorClip::OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    state.m_behavior = &behavior;
    BattleBase* battle = BattleTool::Instance().m_battle.get();
    if (!battle || !state.m_avatar) return false;
    battle->ForeachAvatar([&](Avatar* target) {
        if (target) HitProcess(state, *target);
    });
    HitJudgeTool::ForeachBreakableProp(*battle, [&](SceneObject& prop, glm::vec3 position, float range) {
        HitProp(state, prop, position, range);
    });
    return false;
}

void HitJudgeBehaviorClip::OnClipEnd(BattleBehavior&, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    if (Avatar* owner = state.m_avatar.get())
        owner->m_eventGroup.Dispatch(AvatarBattleEventType::NearHitJudgeEnd, EventInfos{this});
}

bool HitJudgeBehaviorClip::HitJudge(State& state, glm::vec3 position, float range) const {
    Avatar* owner = state.m_avatar.get();
    auto* agent = owner ? owner->agent() : nullptr;
    WeaponHandle* handle = agent ? agent->weaponHandle() : nullptr;
    if (!handle) {
        eng::logError("模型未配置WeaponHandle，无法使用HitJudgeBehaviorClip");
        return false;
    }
    return handle->WeaponHitJudge(position, range);
}

void HitJudgeBehaviorClip::HitProcess(State& state, Avatar& target) const {
    Avatar* owner = state.m_avatar.get();
    if (!owner || !HitJudgeTool::CanHit(*owner, &target)) return;
    const auto* targetAgent = target.agent();
    // CanHit has already refused a target without an agent, so targetAgent is not null here. The
    // weapon test comes before the hit table so that a miss uses up none of the target's hits.
    if (!HitJudge(state, targetAgent->transform().position(), targetAgent->avatarRange())) return;
    const int frame = state.m_behavior ? state.m_behavior->currentFrame : 0;
    // With maxOneHitCount 2, a lone target first hit in frame 10 is hit again in frame 11 and
    // refused from frame 12 on.
    if (!state.hitDic.TryHitOncePerFrame(&target, frame, maxOneHitCount, state.lastHitFrame)) return;

    // Held through the events: a listener may end either avatar's battle life.
    eng::Ref<Avatar> ownerRef = owner, targetRef = &target;
    HitJudgeTool::NotifyPlayerHitOther(*owner, target);
    if (ownerRef && targetRef) HitJudgeTool::NotifyHitOther(*owner, target);
    if (ownerRef && targetRef) HitJudgeTool::NotifyBeHitted(*owner, target);
    if (!ownerRef || !targetRef) return;
    HitJudgeTool::AddHitStop(*owner, hitFrameScale, hitFrameDuration);

    // Toward the owner: the stagger pushes the opposite way.
    const glm::vec3 d = owner->position() - target.position();
    const float length = glm::length(d);
    // Two avatars on the same spot give length 0 and get no push instead of a division by zero.
    // With beatBackSpeed 4, the owner at (3,0,0) and the target at the origin, the vector is
    // (4,0,0).
    const glm::vec3 beatBack = length > 0.f ? d / length * beatBackSpeed : glm::vec3(0.f);
    HitJudgeTool::QueueEffects(effToTarget, *owner, target, [&](ProcessData& data) {
        data.TryAddData(EffectProcessData::EnemybehaviorToughnessDispel, toughnessDispel, true);
        data.TryAddData(EffectProcessData::EffectCaster, owner, true);
        data.TryAddData(EffectProcessData::rootBehaviorStiffLevel, stiffLevel, true);
        data.TryAddData(EffectProcessData::beatbackVelocity, beatBack, true);
    });
    HitJudgeTool::QueueEffects(effToSelf, *owner, *owner, [&](ProcessData& data) {
        data.TryAddData(EffectProcessData::rootBehaviorStiffLevel, stiffLevel, true);
    });
}

void HitJudgeBehaviorClip::HitProp(State& state, SceneObject& prop, glm::vec3 position, float range) const {
    Avatar* owner = state.m_avatar.get();
    if (!owner || state.hittedSobjList.Find(&prop)) return;
    if (!HitJudge(state, position, range)) return;
    // The record is made before BeHitted runs. Frame 0 and interval 0 leave only the count limit
    // of 1 in force.
    state.hittedSobjList.TryHit(&prop, 0, 1, 0);
    HitJudgeTool::HitProp(*owner, prop);
}
