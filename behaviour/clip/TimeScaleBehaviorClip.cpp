/*
 * Adds one speed entry to the owner's animator speed buffer when the window opens and ends it
 * through a shared flag that the entry's end test reads.
 */
#include "behaviour/clip/TimeScaleBehaviorClip.h"

#include "behaviour/runtime/BattleBehavior.h"
#include "combat/avatar/Avatar.h"

ENG_REGISTER_CONFIG(TimeScaleBehaviorClip, "TimeScaleBehaviorClip");

void TimeScaleBehaviorClip::read(const eng::Fields& f) { f.get("timeScale", timeScale); }

void TimeScaleBehaviorClip::OnClipStart(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    // A fresh flag: an entry of an earlier window keeps its own, already set.
    state.ifOver = std::make_shared<bool>(false);
    Avatar* a = behavior.m_avatar();
    if (!a) return;
    a->animatorSpeedBuffer.AddValue(timeScale, state.duration, [over = state.ifOver] { return *over; });
}

bool TimeScaleBehaviorClip::OnClipUpdate(BattleBehavior&, BehaviorClipState&) { return true; }

void TimeScaleBehaviorClip::OnClipEnd(BattleBehavior&, BehaviorClipState& s) { *stateOf<State>(s).ifOver = true; }

// Covers a window cut short by the behaviour's end. Raising the flag twice, or when no entry was
// added, changes nothing.
void TimeScaleBehaviorClip::OnBehaviorEnd(BattleBehavior&, BehaviorClipState& s) { *stateOf<State>(s).ifOver = true; }
