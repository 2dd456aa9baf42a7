#pragma once
#include "behaviour/clip/BehaviorTimelineClip.h"

#include <string>

// A window naming a sound and its volume factor; no behaviour carries it and it has no
// operations.
struct BehaviorSoundClip : BehaviorTimelineClip {
    std::string SoundName;
    float factor = 0.f;

    template <typename F>
    void fields(F&& f) {
        f("begin", begin);
        f("duration", duration);
        f("SoundName", SoundName);
        f("factor", factor);
    }
};
