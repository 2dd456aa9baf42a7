/*
 * Queues the configured effects once, as the window opens, through the helper it shares with
 * AddEffectBehaviorClip; it keeps no state of its own.
 */
#include "behaviour/clip/ProcessEffectBehaviorClip.h"

#include "behaviour/clip/AddEffectBehaviorClip.h"
#include "effects/framework/EffectBaseConfig.h"

ENG_REGISTER_CONFIG(ProcessEffectBehaviorClip, "ProcessEffectBehaviorClip");

void ProcessEffectBehaviorClip::read(const eng::Fields& f) { f.get("effList", effList); }

void ProcessEffectBehaviorClip::OnClipStart(BattleBehavior& behavior, BehaviorClipState&) {
    AddEffectBehaviorClip::QueueOnPerformer(effList, behavior);
}
