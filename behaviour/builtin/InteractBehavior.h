#pragma once
#include "behaviour/runtime/BattleBehavior.h"

// Built into every avatar: a short interaction pose. It plays the group's interact animation
// and falls back to idle once it has lasted longer than its own totalTime of battle time,
// whatever the animation's length. Made bound to its avatar.
class InteractBehavior : public BattleBehavior {
public:
    explicit InteractBehavior(Avatar* avatar);

    // Its own length, beside the inherited one.
    float totalTime = 0.6f;

    void DoBehavior(float fadeTime) override;
    bool OnBehaviorUpdate() override;
    void OnBehaviorEnd() override {}
};
