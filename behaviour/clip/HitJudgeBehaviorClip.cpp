#include "behaviour/clip/HitJudgeBehaviorClip.h"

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
#include "run/element/GameElement_HitToTrigger.h"

#include <algorithm>

ENG_REGISTER_CONFIG(HitJudgeBehaviorClip, "HitJudgeBehaviorClip");

void HitJudgeBehaviorClip::read(const eng::Fields& f) {
    f.getConfigList("effToTarget", effToTarget);
    f.getConfigList("effToSelf", effToSelf);
    f.get("maxOneHitCount", maxOneHitCount);
    f.get("hitFrameScale", hitFrameScale);
    f.get("hitFrameDuration", hitFrameDuration);
    f.get("beatBackSpeed", beatBackSpeed);
    f.get("toughnessDispel", toughnessDispel);
    GetEnumField(f, "stiffLevel", stiffLevel);
}

void HitJudgeBehaviorClip::OnClipStart(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    state.hitDic.clear();
    state.m_behavior = &behavior;
    state.m_avatar = behavior.m_avatar();
    if (Avatar* owner = state.m_avatar.get())
        owner->m_eventGroup.Dispatch(AvatarBattleEventType::NearHitJudgeBegin, EventInfos{state.duration});
    state.hittedSobjList.clear();
}

bool HitJudgeBehaviorClip::OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    state.m_behavior = &behavior;
    BattleBase* battle = BattleTool::Instance().m_battle.get();
    if (!battle || !state.m_avatar) return false;
    battle->ForeachAvatar([&](Avatar* target) {
        if (target) HitProcess(state, *target);
    });
    battle->ForeachSceneObject([&](SceneObject* obj) {
        if (obj) HitProp(state, *obj);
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
    if (!owner || !HitJudgeTool::IfHitCandidate(*owner, target)) return;
    const auto* targetAgent = target.agent();
    if (!HitJudge(state, targetAgent->transform().position(), targetAgent->avatarRange())) return;
    const int frame = state.m_behavior ? state.m_behavior->currentFrame : 0;
    if (!state.hitDic.CountOncePerFrame(&target, frame, maxOneHitCount, state.lastHitFrame)) return;

    // Held through the events: a listener may end either avatar's battle life.
    eng::Ref<Avatar> ownerRef = owner, targetRef = &target;
    HitJudgeTool::DispatchHitOther(*owner, target);
    if (targetRef) HitJudgeTool::DispatchBeHitted(*owner, target);
    if (!ownerRef || !targetRef) return;
    HitJudgeTool::AddHitStop(*owner, hitFrameScale, hitFrameDuration);

    const glm::vec3 beatBack = HitJudgeTool::BeatBackToOwner(owner->position(), target.position(), beatBackSpeed);
    HitJudgeTool::QueueEffects(effToTarget, target, *owner, [&](ProcessData& data) {
        data.TryAddData(EffectProcessData::EnemybehaviorToughnessDispel, toughnessDispel, true);
        data.TryAddData(EffectProcessData::EffectCaster, owner, true);
        data.TryAddData(EffectProcessData::rootBehaviorStiffLevel, stiffLevel, true);
        data.TryAddData(EffectProcessData::beatbackVelocity, beatBack, true);
    });
    HitJudgeTool::QueueEffects(effToSelf, *owner, *owner, [&](ProcessData& data) {
        data.TryAddData(EffectProcessData::rootBehaviorStiffLevel, stiffLevel, true);
    });
}

void HitJudgeBehaviorClip::HitProp(State& state, SceneObject& obj) const {
    GameElement_HitToTrigger* prop = HitJudgeTool::AsHitProp(&obj);
    if (!prop) return;
    const bool hitBefore = std::any_of(state.hittedSobjList.begin(), state.hittedSobjList.end(),
                                       [&](const eng::Ref<SceneObject>& r) { return r.get() == prop; });
    if (hitBefore) return;
    if (!HitJudge(state, prop->position(), prop->itemRange)) return;
    state.hittedSobjList.emplace_back(prop);
    prop->BeHitted(state.m_avatar.get());
}
