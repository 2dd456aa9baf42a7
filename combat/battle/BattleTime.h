#pragma once
#include "engine/object/Ref.h"

#include <cstdint>

// Clock of battle-timed objects: elapsed battle seconds are the seconds per battle frame times
// the global battle frames since the start, so a locked battle stops every clock.
class BattleTime : public eng::Tracked {
public:
    int32_t startFrame = 0;
    // The object's own frame counter; each kind advances it in its own update.
    int32_t currentFrame = 0;

    void InitializeTime(int cFrame) {
        startFrame = cFrame;
        currentFrame = 0;
    }
    float currentDuration() const;
};
