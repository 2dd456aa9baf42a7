/*
 * Fires repeated area hits while the behaviour's button is down. OnClipStart resets the counters
 * and has HitJudgeTool set up the runtime shapes and their node; OnClipUpdate then decides in each
 * frame whether a pulse is due, and a pulse shakes the owner, shows the visual and passes each
 * avatar its shapes touch to HitProcess. The pulse count and the frame of the last pulse live in
 * the clip state, so the limits start afresh with each window. The shake outlasts the pulse and is
 * ended by the two end callbacks.
 */
#include "behaviour/clip/InputToRangeHitBehaviorClip.h"

#include "behaviour/ai/AIBase.h"
#include "behaviour/clip/Geomtry2DHitJudgeBehaviorClip.h"
#include "behaviour/clip/HitJudgeTool.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "core/config/ConfigBase.h"
#include "core/pool/PoolBaseMono.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/framework/ProcessData.h"
#include "combat/geometry/Geometry2DBase.h"
#include "engine/object/Transform.h"

ENG_REGISTER_CONFIG(InputToRangeHitBehaviorClip, "InputToRangeHitBehaviorClip");

void InputToRangeHitBehaviorClip::read(const eng::Fields& f) {
    f.get("hitJudgeGeomtry", hitJudgeGeomtry);
    f.get("maxHitCount", maxHitCount);
    f.get("minInterval", minInterval);
    f.get("hitFrameScale", hitFrameScale);
    f.get("hitFrameDuration", hitFrameDuration);
    f.get("effToTarget", effToTarget);
    f.get("effToSelf", effToSelf);
    f.get("Duration", Duration);
    f.get("effectsPath", effectsPath);
    f.get("effectsPosOffset", effectsPosOffset);
    f.get("effectsRotationOffset", effectsRotationOffset);
    f.get("effectScale", effectScale);
    f.get("randomRange", randomRange);
    f.get("toughnessDispel", toughnessDispel);
    f.get("stiffLevel", stiffLevel);
}

void InputToRangeHitBehaviorClip::OnClipStart(BattleBehavior& behavior, BehaviorClipState& clipState) {
    State& state = stateOf<State>(clipState);
    state.lastTriggerFrame = 0;
    state.curHitTimes = 0;
    HitJudgeTool::StartShapes(hitJudgeGeomtry, behavior.m_avatar(), state.runtimeGeomtry, state.m_trans);
}

bool InputToRangeHitBehaviorClip::OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& clipState) {
    State& state = stateOf<State>(clipState);
    Avatar* owner = behavior.m_avatar();
    if (!owner) return false;
    // One shared bit is enough, and a held button passes in every frame, so while it is down
    // minInterval alone sets the pace up to maxHitCount.
    if ((owner->m_ai->GetInputMask() & ToMask(behavior.inlineBehaviorInstruct)) == 0 || state.curHitTimes >= maxHitCount)
        return false;
    // With a step of 0.02 s and a minInterval of 0.1, a pulse at frame 100 holds back frame 104
    // (0.08 s) and lets frame 106 (0.12 s) fire.
    const int frame = BattleTool::Instance().currentFrame;
    // The first pulse of a window waits for no interval.
    if (state.curHitTimes > 0 &&
        BattleBase::battleSyetemFrameRate * static_cast<float>(frame - state.lastTriggerFrame) < minInterval)
        return false;

    if (auto* agent = owner->agent()) owner->BeginShake(agent->GetAvatarForward());
    AddPEffect(behavior, state);
    // Counted before any hit test: a pulse that touches nobody, or finds no node or battle, still
    // uses up one of maxHitCount and restarts the interval.
    ++state.curHitTimes;
    state.lastTriggerFrame = frame;

    eng::Object* node = state.m_trans.get();
    BattleBase* battle = BattleTool::Instance().m_battle.get();
    if (!node || !battle) return false;
    const eng::Transform& trans = node->transform();
    const float factor = Geomtry2DHitJudgeBehaviorClip::current01Time(behavior, state);
    battle->ForeachAvatar([&](Avatar* target) {
        if (!HitJudgeTool::CanHit(*owner, target)) return;
        const glm::vec3 at = target->position();
        const float radius = target->agent()->avatarRange();
        for (const auto& shape : state.runtimeGeomtry) {
            // Gives the shape the window time and the node's pose, so it has to come before the
            // circle test.
            shape->ProcessGeometryInfo(factor, trans);
            if (shape->CheckWithCircle(at, radius)) {
                HitProcess(*owner, *target);
                // This leaves the lambda, not the pulse: an avatar touched by two shapes is hit
                // once, and the next avatar is still tested.
                return;
            }
        }
    });
    return false;
}

// OnClipUpdate starts the shake but never stops it; this method and OnBehaviorEnd do.
void InputToRangeHitBehaviorClip::OnClipEnd(BattleBehavior& behavior, BehaviorClipState&) {
    if (Avatar* owner = behavior.m_avatar()) owner->EndShake();
}

void InputToRangeHitBehaviorClip::OnBehaviorEnd(BattleBehavior& behavior, BehaviorClipState&) {
    if (Avatar* owner = behavior.m_avatar()) owner->EndShake();
}

// Runs once per avatar in a pulse, so the owner's side repeats too: a pulse that hits three
// avatars calls AddHitStop three times and queues effToSelf three times. CanHit is asked again
// here, which also covers a direct call.
void InputToRangeHitBehaviorClip::HitProcess(Avatar& owner, Avatar& target) const {
    if (!HitJudgeTool::CanHit(owner, &target)) return;
    HitJudgeTool::AddHitStop(owner, hitFrameScale, hitFrameDuration);
    HitJudgeTool::NotifyBeHitted(owner, target);
    HitJudgeTool::QueueEffects(effToTarget, owner, target, [&](ProcessData& data) {
        data.TryAddData(EffectProcessData::EnemybehaviorToughnessDispel, toughnessDispel, true);
        data.TryAddData(EffectProcessData::EffectCaster, &owner, true);
        data.TryAddData(EffectProcessData::rootBehaviorStiffLevel, stiffLevel, true);
    });
    HitJudgeTool::QueueEffects(effToSelf, owner, owner, [&](ProcessData& data) {
        data.TryAddData(EffectProcessData::behaviorRigidity, toughnessDispel, true);
    });
}

void InputToRangeHitBehaviorClip::AddPEffect(BattleBehavior& behavior, State& state) const {
    Avatar* owner = behavior.m_avatar();
    state.m_avatar = owner;
    if (effectsPath.empty() || !owner) return;
    auto* agent = owner->agent();
    PoolBaseMono* pool = PoolBaseMono::Instance();
    if (!agent || !pool) return;
    // The pose it would have as a child of the owner's node at the offsets, kept in the world.
    const eng::Transform& trans = agent->transform();
    // With a randomRange of (-10, 10, 0, 90), X gains between -10 and 10 degrees and Z between 0
    // and 90, while Y keeps its configured offset.
    const glm::vec3 turn = effectsRotationOffset + glm::vec3(BattleTool::rng.range(randomRange.x, randomRange.y), 0.f,
                                                             BattleTool::rng.range(randomRange.z, randomRange.w));
    const glm::vec3 position = trans.transformPoint(effectsPosOffset);
    const glm::quat rotation = trans.rotation() * eng::eulerDegrees(turn);
    // Position and rotation are captured by value, so the callback needs neither the owner nor
    // this clip.
    pool->AddDynamicPoolObjectCommon(effectsPath, Duration, 1.f, [position, rotation](eng::Object* visual) {
        visual->transform().setPosition(position);
        visual->transform().setRotation(rotation);
    });
}
