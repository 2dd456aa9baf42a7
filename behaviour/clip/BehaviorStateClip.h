#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"
#include "behaviour/clip/BehaviorTimelineClip.h"

#include <memory>
#include <vector>

class BattleBehavior;
namespace eng {
class Fields;
}

// One use's states, one per entry of a window's list (none for an empty entry).
using ClipStateList = std::vector<std::unique_ptr<BehaviorClipState>>;

// A behaviour's timed window: its span and the clip configurations it holds, in order (entries
// may be empty). The window belongs to the behaviour configuration and is shared by every
// behaviour made from it; each running behaviour passes its own states.
class BehaviorStateClip : public BehaviorTimelineClip {
public:
    std::vector<std::shared_ptr<BehaviorClipConfig>> clipConfigList;

    // Reads begin, duration and clipConfigList (asset names or inline objects with their
    // "type"); an entry that is null or names no clip configuration stays empty.
    static BehaviorStateClip Read(const eng::Fields& f);

    ClipStateList MakeClipStates() const;
    // Each non-empty configuration learns the window's span, then opens.
    void OnClipStart(BattleBehavior& behavior, ClipStateList& states) const;
    // In list order while the behaviour still runs, up to the first that answers true.
    void OnClipUpdate(BattleBehavior& behavior, ClipStateList& states) const;
    void OnClipEnd(BattleBehavior& behavior, ClipStateList& states) const;
    void OnBehaviorEnd(BattleBehavior& behavior, ClipStateList& states) const;
};
