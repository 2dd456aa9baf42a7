/*
 * Fades the avatar out at the window start and back in near its end, through a material keyword
 * and a range value, with shadows off meanwhile. The update counts its own frames in the window's
 * state and raises the range in the last part. Both ways a window can finish lead to show, which
 * ends the fade and turns the shadows on.
 */
#include "behaviour/clip/HideAvatarModeBehaviorClip.h"

#include "behaviour/runtime/BattleBehavior.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"

ENG_REGISTER_CONFIG(HideAvatarModeBehaviorClip, "HideAvatarModeBehaviorClip");

namespace {
constexpr const char* kFade = "_CLIP_FADE";
constexpr const char* kRange = "fadeBlockRange";
// The fade comes back over this many last seconds of the window, one step per battle frame.
constexpr float kFadeInTime = 0.4f;
constexpr float kFadeStep = 0.05f;

KernoAgentSpace::KernoAvatarAgent* agentOf(BattleBehavior& behavior) {
    Avatar* a = behavior.m_avatar();
    return a ? a->agent() : nullptr;
}
} // namespace

void HideAvatarModeBehaviorClip::OnClipStart(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    state.frameCount = 0;
    state._fadeBlockRange = 0.f;
    auto* agent = agentOf(behavior);
    if (!agent) return;
    agent->ForeachAllAvatarMaterials([](eng::Material& m) {
        m.enableKeyword(kFade);
        m.setFloat(kRange, 0.f);
    });
    agent->ForeachAllAvatarRenders([](eng::MeshRenderer& r) { r.castShadows = false; });
}

bool HideAvatarModeBehaviorClip::OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    ++state.frameCount;
    // Time left, from the frames counted here. At 0.02 s a frame, a 1 s window starts stepping
    // near frame 30 and about 20 steps of 0.05 bring the range to about 1. A window shorter than
    // 0.4 s steps from its first update.
    if (state.duration - BattleBase::battleSyetemFrameRate * static_cast<float>(state.frameCount) > kFadeInTime) return false;
    state._fadeBlockRange += kFadeStep;
    if (auto* agent = agentOf(behavior)) {
        const float range = state._fadeBlockRange;
        agent->ForeachAllAvatarMaterials([range](eng::Material& m) { m.setFloat(kRange, range); });
    }
    return false;
}

void HideAvatarModeBehaviorClip::OnClipEnd(BattleBehavior& behavior, BehaviorClipState&) { show(behavior); }

// Needed besides OnClipEnd: a behaviour cut short inside the window would otherwise leave the
// avatar faded and without shadows.
void HideAvatarModeBehaviorClip::OnBehaviorEnd(BattleBehavior& behavior, BehaviorClipState&) { show(behavior); }

void HideAvatarModeBehaviorClip::show(BattleBehavior& behavior) {
    auto* agent = agentOf(behavior);
    if (!agent) return;
    // Writes the end values outright instead of stepping, so it works from any point of the fade.
    agent->ForeachAllAvatarMaterials([](eng::Material& m) {
        m.disableKeyword(kFade);
        m.setFloat(kRange, 1.f);
    });
    agent->ForeachAllAvatarRenders([](eng::MeshRenderer& r) { r.castShadows = true; });
}
