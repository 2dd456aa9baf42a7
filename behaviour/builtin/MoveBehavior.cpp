#include "behaviour/builtin/MoveBehavior.h"

#include "combat/avatar/Avatar.h"

MoveBehavior::MoveBehavior(Avatar* avatar) {
    m_caster = avatar;
    behaviorType = ::behaviorType::moveBehavior;
    configName = "MoveBehavior";
}
