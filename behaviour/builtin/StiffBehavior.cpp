#include "behaviour/builtin/StiffBehavior.h"

#include "combat/avatar/Avatar.h"

StiffBehavior::StiffBehavior(Avatar* avatar) {
    m_caster = avatar;
    behaviorType = ::behaviorType::stiffBehavior;
    configName = "StiffBehavior";
}
