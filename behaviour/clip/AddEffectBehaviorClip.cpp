/*
 * Turns a window's opening into effects queued on the performer, through a static helper that
 * works on any effect list and behaviour. The clip keeps no state of its own between calls.
 */
#include "behaviour/clip/AddEffectBehaviorClip.h"

#include "behaviour/clip/HitJudgeTool.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "combat/avatar/Avatar.h"
#include "effects/framework/EffectBaseConfig.h"

ENG_REGISTER_CONFIG(AddEffectBehaviorClip, "AddEffectBehaviorClip");

void AddEffectBehaviorClip::read(const eng::Fields& f) { f.get("effToSelf", effToSelf); }

void AddEffectBehaviorClip::OnClipStart(BattleBehavior& behavior, BehaviorClipState&) { QueueOnPerformer(effToSelf, behavior); }

bool AddEffectBehaviorClip::OnClipUpdate(BattleBehavior&, BehaviorClipState&) { return true; }

void AddEffectBehaviorClip::QueueOnPerformer(const std::vector<std::shared_ptr<EffectBaseConfig>>& configs,
                                             BattleBehavior& behavior) {
    Avatar* performer = behavior.m_avatar();
    if (!performer) return;
    // The performer is passed for both avatar roles, since the effects go from it to itself.
    HitJudgeTool::QueueEffects(configs, *performer, *performer, nullptr);
}
