#pragma once
#include "behaviour/runtime/BattleBehavior.h"
#include "combat/config/AnimationType.h"

// Built into every avatar: standing. It plays the group's idle animation, recovers stamina in
// every update and never ends by itself. Made bound to its avatar.
class IdleBehavior : public BattleBehavior {
public:
    explicit IdleBehavior(Avatar* avatar);

    float velocity = 0.1f;
    float angleSpeed = 0.1f;

    void DoBehavior(float fadeTime) override;
    bool OnBehaviorUpdate() override;
    void OnBehaviorEnd() override {}

    // A standing start shared with the other still behaviours: weapon shown, clock restarted,
    // the avatar stopped with its root motion set, the group's animation of that type played.
    static void StartStill(BattleBehavior& behavior, AnimationType animation, float fadeTime);
    // A standing update: the clock advances and stamina recovers.
    static void UpdateStill(BattleBehavior& behavior);
};
