#pragma once
#include "behaviour/runtime/BattleBehavior.h"

// Built into every avatar: the behaviour in which the avatar walks and runs. Made bound to its avatar.
class MoveBehavior : public BattleBehavior {
public:
    explicit MoveBehavior(Avatar* avatar);
};
