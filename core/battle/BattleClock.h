#pragma once
#include <cstdint>

// The battle clock. Every game timer counts battle frames: elapsed seconds are the seconds per
// battle frame times the global battle frames since a start, so a locked battle stops them all.
class BattleClock {
public:
    // Seconds per battle frame: the engine's fixed step, read once.
    static float battleSyetemFrameRate;

    // The global battle frame of the battle context; 0 without one.
    static int32_t CurrentFrame();
    // Battle seconds since the global battle frame startFrame.
    static float SecondsSince(int32_t startFrame);
};
