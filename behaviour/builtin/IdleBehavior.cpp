#include "behaviour/builtin/IdleBehavior.h"

#include "combat/avatar/Avatar.h"

IdleBehavior::IdleBehavior(Avatar* avatar) {
    m_caster = avatar;
    behaviorType = ::behaviorType::idleBehavior;
    configName = "IdleBehavior";
}
