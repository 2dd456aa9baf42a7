#pragma once
#include "behaviour/runtime/BattleBehavior.h"

// Built into every avatar: the behaviour in which the avatar interacts. Made bound to its avatar.
class InteractBehavior : public BattleBehavior {
public:
    explicit InteractBehavior(Avatar* avatar);
};
