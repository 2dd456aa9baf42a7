#pragma once
#include "behaviour/runtime/BattleBehavior.h"

// Built into every avatar: the behaviour in which the avatar stands. Made bound to its avatar.
class IdleBehavior : public BattleBehavior {
public:
    explicit IdleBehavior(Avatar* avatar);
};
