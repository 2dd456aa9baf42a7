/*
 * Links to the next behaviour once one of the listed keys is on the blackboard and bestTimePoint
 * is reached.
 */
#include "behaviour/clip/EventLinkBehaviorClip.h"

#include "behaviour/runtime/BattleBehavior.h"

ENG_REGISTER_CONFIG(EventLinkBehaviorClip, "EventLinkBehaviorClip");

void EventLinkBehaviorClip::read(const eng::Fields& f) {
    LinkBehaviorClip::read(f);
    if (f.has("eventList")) {
        std::vector<int> keys;
        f.get("eventList", keys);
        eventList.clear();
        for (int k : keys) eventList.push_back(static_cast<BehaviorProcessInfo>(k));
    }
}

bool EventLinkBehaviorClip::OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    // Rebuilt from the blackboard in each update, so a key seen before bestTimePoint counts later
    // only if it is still there. One listed key is enough; an empty list never fires here.
    state.ifGetInput = false;
    for (BehaviorProcessInfo key : eventList)
        if (behavior.m_processData.Contains(key)) state.ifGetInput = true;
    if (state.ifGetInput && Time(behavior) >= bestTimePoint) {
        state.ifGetInput = false;
        state.linkOver = true;
        DoNext(behavior);
    }
    return false;
}
