#pragma once
#include "behaviour/clip/LinkBehaviorClip.h"
#include "behaviour/runtime/BehaviorProcessInfo.h"

#include <vector>

// A link caught by facts on the behaviour's blackboard instead of input ("EventLinkBehaviorClip"):
// a counter once the owner was hit from the front or from behind during the behaviour. It fires
// at the later of the fact and bestTimePoint (or at the window's end); no input, stamina or
// automatic linking.
class EventLinkBehaviorClip : public LinkBehaviorClip {
public:
    std::vector<BehaviorProcessInfo> eventList;

    void read(const eng::Fields& f) override;
    bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) override;
};
