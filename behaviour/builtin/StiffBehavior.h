#pragma once
#include "behaviour/runtime/BattleBehavior.h"
#include "effects/stiff/StiffLevel.h"

// Built into every avatar: the behaviour in which the avatar is staggered. Made bound to its avatar.
class StiffBehavior : public BattleBehavior {
public:
    // Written by the avatar's SetStiffLevel.
    StiffLevel stiffLevel = StiffLevel::L1;
    explicit StiffBehavior(Avatar* avatar);
};
