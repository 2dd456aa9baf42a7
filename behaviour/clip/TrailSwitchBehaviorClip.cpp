/*
 * Switches the trail of the owner's weapon handle on when the window opens and off when the window
 * closes or the behaviour ends.
 */
#include "behaviour/clip/TrailSwitchBehaviorClip.h"

#include "behaviour/runtime/BattleBehavior.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/weapon/WeaponHandle.h"

ENG_REGISTER_CONFIG(TrailSwitchBehaviorClip, "TrailSwitchBehaviorClip");

void TrailSwitchBehaviorClip::OnClipStart(BattleBehavior& behavior, BehaviorClipState&) { trail(behavior, true); }

void TrailSwitchBehaviorClip::OnClipEnd(BattleBehavior& behavior, BehaviorClipState&) { trail(behavior, false); }

// May run besides OnClipEnd for the same window, or without a start, because the behaviour closes
// its windows by time alone.
void TrailSwitchBehaviorClip::OnBehaviorEnd(BattleBehavior& behavior, BehaviorClipState&) { trail(behavior, false); }

void TrailSwitchBehaviorClip::trail(BattleBehavior& behavior, bool on) {
    Avatar* a = behavior.m_avatar();
    KernoAgentSpace::KernoAvatarAgent* agent = a ? a->agent() : nullptr;
    WeaponHandle* handle = agent ? agent->weaponHandle() : nullptr;
    if (!handle) return;
    if (on) handle->BeginTrailTool();
    else handle->EndTrailTool();
}
