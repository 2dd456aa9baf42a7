#pragma once
#include "behaviour/runtime/BattleBehavior.h"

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
};
