/*
 * Casts a magic ball when the window opens and again once enough battle frames have passed since
 * the last cast. OnClipStart and OnClipUpdate both go through AddMagicBall, which stamps the frame
 * in the window's state, so the first cast also starts the interval. The hit values go into each
 * token's process data, not into the ball asset.
 */
#include "behaviour/clip/CastMagicBallBehaviorClip.h"

#include "behaviour/runtime/BattleBehavior.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "core/config/ConfigBase.h"
#include "effects/framework/ProcessData.h"
#include "effects/magic/MagicBallBase.h"
#include "effects/magic/MagicBallToken.h"
#include "effects/stiff/BeatBackProcesser.h"
#include "engine/object/Transform.h"

ENG_REGISTER_CONFIG(CastMagicBallBehaviorClip, "CastMagicBallBehaviorClip");

void CastMagicBallBehaviorClip::read(const eng::Fields& f) {
    f.get("targetMagicBall", targetMagicBall);
    f.get("stiffLevel", stiffLevel);
    f.get("toughnessDispel", toughnessDispel);
    f.get("beatBackSpeed", beatBackSpeed);
    f.get("ifOverrideMagicBallConfig", ifOverrideMagicBallConfig);
    f.get("posOffset", posOffset);
    f.get("shotIntervel", shotIntervel);
    f.get("oneHitSpValue", oneHitSpValue);
}

void CastMagicBallBehaviorClip::OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) {
    // Comes before the cast, so the offset is already in the ball when AddMagicBall uses it.
    if (ifOverrideMagicBallConfig && targetMagicBall) targetMagicBall->posOffset = posOffset;
    AddMagicBall(behavior, state);
}

bool CastMagicBallBehaviorClip::OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& clipState) {
    const State& state = stateOf<State>(clipState);
    const int since = BattleTool::Instance().currentFrame - state.lastShotFrame;
    // The division turns seconds into frames, battleSyetemFrameRate being the length of one frame.
    // The test is strict: at 0.03125 s a frame, 0.5 s is 16 frames and the next cast comes on the
    // 17th.
    if (static_cast<float>(since) > shotIntervel / BattleBase::battleSyetemFrameRate) AddMagicBall(behavior, clipState);
    return false;
}

void CastMagicBallBehaviorClip::AddMagicBall(BattleBehavior& behavior, BehaviorClipState& clipState) {
    // Stamped before the checks, so a window with no ball or owner also waits a full interval
    // before it tries again.
    stateOf<State>(clipState).lastShotFrame = BattleTool::Instance().currentFrame;
    Avatar* owner = behavior.m_avatar();
    if (!targetMagicBall || !owner) return;
    const auto* agent = owner->agent();
    // Worked out once per cast, so all its tokens carry the same push, taken from the facing at
    // that moment.
    const glm::vec3 beatBack = BeatBackProcesser::ProcessBeatBack(
        BeatBackType::casterForward, beatBackSpeed, agent ? &agent->transform() : nullptr, glm::vec3(0.f));
    targetMagicBall->GetRunTimeInstance(owner, [&](MagicBallToken& token) {
        ProcessData& data = *token.m_processData;
        data.TryAddData(EffectProcessData::oneHitSpValue, oneHitSpValue, true);
        data.TryAddData(EffectProcessData::EnemybehaviorToughnessDispel, toughnessDispel, true);
        data.TryAddData(EffectProcessData::rootBehaviorStiffLevel, stiffLevel, true);
        data.TryAddData(EffectProcessData::beatbackVelocity, beatBack, true);
    });
}
