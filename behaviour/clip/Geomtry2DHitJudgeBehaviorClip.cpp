/*
 * Tests the window's shapes against avatars and breakable props in each update and carries out the
 * hits. OnClipStart fills the window's state; the update then takes each candidate through
 * DoHitJudge and, if touched, through the hit table, which decides whether it may be hit again.
 * Avatars and props share that table. Only avatar hits go on to SP, hit stop, push and effects.
 */
#include "behaviour/clip/Geomtry2DHitJudgeBehaviorClip.h"

#include "behaviour/clip/HitJudgeTool.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/config/ConfigBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/framework/ProcessData.h"
#include "combat/geometry/Geometry2DBase.h"
#include "effects/stiff/BeatBackProcesser.h"

#include <cmath>

ENG_REGISTER_CONFIG(Geomtry2DHitJudgeBehaviorClip, "Geomtry2DHitJudgeBehaviorClip");

namespace {
// Targets standing higher or lower than this above the owner are out of the shapes' plane.
constexpr float heightLimit = 1.f;
} // namespace

void Geomtry2DHitJudgeBehaviorClip::read(const eng::Fields& f) {
    f.read<HitWindowSettings>(*this);
    f.get("hitJudgeGeomtry", hitJudgeGeomtry);
    f.get("minOneHitInterval", minOneHitInterval);
    f.get("beatType", beatType);
    f.get("oneHitSpValue", oneHitSpValue);
}

float Geomtry2DHitJudgeBehaviorClip::current01Time(const BattleBehavior& behavior, const BehaviorClipState& state) {
    // Guards the division: a window without length counts as finished. Otherwise clock 1.25, begin
    // 1 and duration 0.5 give 0.5.
    if (!(state.duration > 0.f)) return 1.f;
    const float t = static_cast<float>(behavior.currentFrame) * BattleBase::battleSyetemFrameRate;
    return (t - state.begin) / state.duration;
}

void Geomtry2DHitJudgeBehaviorClip::OnClipStart(BattleBehavior& behavior, BehaviorClipState& clipState) {
    State& state = stateOf<State>(clipState);
    // A window that opens again starts with no hits on record.
    state.hitDic.Clear();
    HitJudgeTool::StartShapes(hitJudgeGeomtry, behavior.m_avatar(), state.runtimeGeomtry, state.m_trans);
}

bool Geomtry2DHitJudgeBehaviorClip::OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& clipState) {
    State& state = stateOf<State>(clipState);
    Avatar* owner = behavior.m_avatar();
    BattleBase* battle = BattleTool::Instance().m_battle.get();
    if (!owner || !battle) return false;
    // One window time for the whole update, so all targets are tested against the same moment of
    // the shapes.
    const float factor = current01Time(behavior, state);
    // Held by the battle's list while visited.
    battle->ForeachAvatar([&](Avatar* target) {
        if (!HitJudgeTool::CanHit(*owner, target)) return;
        if (!DoHitJudge(state, factor, target->position(), target->agent()->avatarRange())) return;
        HitProcessAvatar(behavior, state, *owner, *target);
    });
    HitJudgeTool::ForeachBreakableProp(*battle, [&](SceneObject& prop, glm::vec3 position, float radius) {
        if (DoHitJudge(state, factor, position, radius)) HitProcessSceneObject(behavior, state, *owner, prop);
    });
    return false;
}

void Geomtry2DHitJudgeBehaviorClip::HitProcessSceneObject(BattleBehavior& behavior, State& state, Avatar& owner,
                                                          SceneObject& prop) const {
    // Asked only after the shapes touched the prop, so a miss uses up none of its hits.
    if (!state.hitDic.TryHit(&prop, behavior.currentFrame, maxOneHitCount, minOneHitInterval)) return;
    HitJudgeTool::HitProp(owner, prop);
}

bool Geomtry2DHitJudgeBehaviorClip::DoHitJudge(State& state, float factor, glm::vec3 position, float radius) const {
    eng::Object* node = state.m_trans.get();
    if (!node) return false;
    const eng::Transform& trans = node->transform();
    // The shapes are flat, so height is tested apart: with the node at 2, targets from 1 to 3
    // pass, both ends included.
    if (std::abs(position.y - trans.position().y) > heightLimit) return false;
    for (const auto& shape : state.runtimeGeomtry) {
        // Placed before each test, as the result depends on this frame's time and node. These are
        // the state's own copies, so the shared asset keeps its authored form.
        shape->ProcessGeometryInfo(factor, trans);
        if (shape->CheckWithCircle(position, radius)) return true;
    }
    return false;
}

void Geomtry2DHitJudgeBehaviorClip::HitProcessAvatar(BattleBehavior& behavior, State& state, Avatar& owner,
                                                     Avatar& target) const {
    if (!HitJudgeTool::CanHit(owner, &target)) return;
    // Everything below happens once per accepted hit. Without this gate a target standing in the
    // shapes would be hit in every update.
    if (!state.hitDic.TryHit(&target, behavior.currentFrame, maxOneHitCount, minOneHitInterval)) return;

    if (owner.ifPlayer()) {
        HitJudgeTool::NotifyPlayerHitOther(owner, target);
        if (BattleManager* manager = BattleManager::instance.get()) {
            if (oneHitSpValue > 0) manager->SetPlayerSP(manager->playerSP() + oneHitSpValue);
            manager->m_BattleMemory.AddMemoryInfo(BattleMemoryType::lastHittedAvatar, &target, false);
        }
    }
    HitJudgeTool::NotifyHitOther(owner, target);
    HitJudgeTool::AddHitStop(owner, hitFrameScale, hitFrameDuration);
    HitJudgeTool::NotifyBeHitted(owner, target);

    eng::Object* node = state.m_trans.get();
    // Worked out once and used for both effect lists. The push starts from the owner's node;
    // without one a null transform is passed.
    const glm::vec3 beatBack =
        BeatBackProcesser::ProcessBeatBack(beatType, beatBackSpeed, node ? &node->transform() : nullptr, target.position());
    const auto fill = [&](ProcessData& data) {
        data.TryAddData(EffectProcessData::EffectCaster, &owner, true);
        data.TryAddData(EffectProcessData::rootBehaviorStiffLevel, stiffLevel, true);
        data.TryAddData(EffectProcessData::EnemybehaviorToughnessDispel, toughnessDispel, true);
        data.TryAddData(EffectProcessData::beatbackVelocity, beatBack, true);
    };
    HitJudgeTool::QueueEffects(effToTarget, owner, target, fill);
    // Sits between the two queues on purpose of order: an invincible target has used one of its
    // hits and has its effects queued, but the owner gets nothing from effToSelf.
    if (target.stateMask & static_cast<uint32_t>(avatarState::invincible)) return;
    HitJudgeTool::QueueEffects(effToSelf, owner, owner, fill);
}
