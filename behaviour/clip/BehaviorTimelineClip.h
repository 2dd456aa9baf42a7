#pragma once

// A time span of a behaviour's clock, in seconds from its start.
struct BehaviorTimelineClip {
    float begin = 0.f;
    float duration = 0.f;
};
