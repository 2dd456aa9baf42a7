#include "behaviour/builtin/InteractBehavior.h"

#include "combat/avatar/Avatar.h"

InteractBehavior::InteractBehavior(Avatar* avatar) {
    m_caster = avatar;
    behaviorType = ::behaviorType::interactBehavior;
    configName = "InteractBehavior";
}
