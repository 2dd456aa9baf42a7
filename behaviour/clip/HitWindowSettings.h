#pragma once
#include "combat/avatar/StiffLevel.h"

#include <memory>
#include <vector>

class EffectBaseConfig;

// The fields the melee and the area hit windows share: what a hit does to the target and the
// owner, how often one avatar may be hit, and the owner's hit-stop.
struct HitWindowSettings {
    std::vector<std::shared_ptr<EffectBaseConfig>> effToTarget;
    // Queued on the owner once for every avatar hit.
    std::vector<std::shared_ptr<EffectBaseConfig>> effToSelf;
    // Hits one avatar may take from one window.
    int maxOneHitCount = 1;
    // The owner's animation speed during hit-stop, for hitFrameDuration seconds.
    float hitFrameScale = 1.f;
    float hitFrameDuration = 0.f;
    // Length of the beat-back velocity given to the target's effects.
    float beatBackSpeed = 0.f;
    // Toughness damage given to the target's effects.
    int toughnessDispel = 0;
    StiffLevel stiffLevel = StiffLevel::L1;

    template <typename F>
    void fields(F&& f) {
        f("effToTarget", effToTarget);
        f("effToSelf", effToSelf);
        f("maxOneHitCount", maxOneHitCount);
        f("hitFrameScale", hitFrameScale);
        f("hitFrameDuration", hitFrameDuration);
        f("beatBackSpeed", beatBackSpeed);
        f("toughnessDispel", toughnessDispel);
        f("stiffLevel", stiffLevel);
    }
};
