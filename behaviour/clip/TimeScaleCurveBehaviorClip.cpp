/*
 * Samples the curve on each update and feeds the value to the owner's animator speed buffer as a
 * short-lived entry. The entries end through two flags held in common with the state, used in turn
 * so that a new entry does not disturb the one before it. Closing the window raises both flags,
 * which ends whatever entry is left.
 */
#include "behaviour/clip/TimeScaleCurveBehaviorClip.h"

#include "behaviour/runtime/BattleBehavior.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"

ENG_REGISTER_CONFIG(TimeScaleCurveBehaviorClip, "TimeScaleCurveBehaviorClip");

void TimeScaleCurveBehaviorClip::read(const eng::Fields& f) { f.get("m_timeScale", m_timeScale); }

void TimeScaleCurveBehaviorClip::OnClipStart(BattleBehavior&, BehaviorClipState& s) {
    // New flags: the entries of an earlier window keep theirs, already set to over.
    stateOf<State>(s).flags = std::make_shared<Flags>();
}

bool TimeScaleCurveBehaviorClip::OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    Avatar* a = behavior.m_avatar();
    if (!a) return true;
    // Seconds since the window's begin over its length: begin 1, duration 0.5 and a battle time of
    // 1.25 give 0.5.
    const float t = (BattleBase::battleSyetemFrameRate * static_cast<float>(behavior.currentFrame) - state.begin) / state.duration;
    std::shared_ptr<Flags> flags = state.flags;
    std::function<bool()> test;
    // The first entry takes A: its test answers false and sets A to true. The next update
    // therefore takes B, and at the following buffer update the old entry answers true and lowers
    // A again, which frees A for the third entry.
    if (flags->ifOverA) {
        flags->ifOverB = false;
        test = [flags] {
            const bool answer = flags->ifOverB;
            flags->ifOverB = !flags->ifOverB;
            return answer;
        };
    } else {
        flags->ifOverA = false;
        test = [flags] {
            const bool answer = flags->ifOverA;
            flags->ifOverA = !flags->ifOverA;
            return answer;
        };
    }
    a->animatorSpeedBuffer.AddValue(m_timeScale.Evaluate(t), state.duration, std::move(test));
    return true;
}

void TimeScaleCurveBehaviorClip::OnClipEnd(BattleBehavior&, BehaviorClipState& s) { over(stateOf<State>(s)); }

void TimeScaleCurveBehaviorClip::OnBehaviorEnd(BattleBehavior&, BehaviorClipState& s) { over(stateOf<State>(s)); }

void TimeScaleCurveBehaviorClip::over(State& state) {
    state.flags->ifOverA = true;
    state.flags->ifOverB = true;
}
