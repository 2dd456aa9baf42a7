/*
 * Decides waking by exclusion.
 */
#include "behaviour/builtin/DurativeBehavior.h"

#include "combat/avatar/Avatar.h"

bool DurativeBehavior::CheckIfAwake(const ForeachFunc& foreachInput) {
    Avatar* a = m_avatar();
    if (!a || !a->m_property->ConsumePhysicalStrengthEnable(static_cast<float>(physicalStrengthConsume), true)) return false;
    bool awake = false;
    if (foreachInput)
        foreachInput([this, &awake](InputInstruct i) {
            // The last answer stands: a differing instruct followed by the bound one gives true,
            // then false, and the walk stops there. No input leaves it false.
            awake = i != inlineBehaviorInstruct;
            return awake;
        });
    return awake;
}
