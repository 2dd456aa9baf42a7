#include "behaviour/builtin/DeadBehavior.h"

#include "combat/avatar/Avatar.h"

DeadBehavior::DeadBehavior(Avatar* avatar) {
    m_caster = avatar;
    behaviorType = ::behaviorType::deathBehavior;
    configName = "DeadBehavior";
}
