#pragma once
#include "behaviour/clip/BehaviorTimelineClip.h"

#include <string>

// A window naming an effect; no behaviour carries it and it has no operations.
struct BehaviorEffectClip : BehaviorTimelineClip {
    std::string effectName;

    template <typename F>
    void fields(F&& f) {
        f("begin", begin);
        f("duration", duration);
        f("effectName", effectName);
    }
};
