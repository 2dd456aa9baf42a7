#pragma once

// How a hit pushes its target: along the caster's facing, straight away from the caster,
// along the facing fading with distance, or pulled toward the caster.
enum class BeatBackType : int {
    casterForward = 0,
    casterToTarget = 1,
    casterForwardFade = 2,
    TargetToCaster = 3,
};
