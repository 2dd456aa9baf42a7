#pragma once
#include "behaviour/runtime/BattleBehavior.h"

// Built into every avatar: the death. Its start takes the avatar out of the battle's updates,
// announces the death, plays the dead animation (the player falls as a ragdoll, with a burst
// of coins) and has the avatar removed two seconds of battle time later. Made bound to its
// avatar.
class DeadBehavior : public BattleBehavior {
public:
    static constexpr float removeDelay = 2.f;

    explicit DeadBehavior(Avatar* avatar);

    void DoBehavior(float fadeTime) override;
    // Sets the dead bit; runs only while the avatar is active.
    bool OnBehaviorUpdate() override;
    // Asks for idle, which the avatar refuses while the death is current.
    void OnBehaviorEnd() override;
};
