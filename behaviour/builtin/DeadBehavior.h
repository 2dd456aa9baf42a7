#pragma once
#include "behaviour/runtime/BattleBehavior.h"

// Built into every avatar: the behaviour in which the avatar dies. Made bound to its avatar.
class DeadBehavior : public BattleBehavior {
public:
    explicit DeadBehavior(Avatar* avatar);
};
