#pragma once
#include "effects/damage/DamageType.h"

#include <cstdint>

// The damage record of one damage effect, reused for each of its hits. Listeners of
// beforeDamageOther raise its factors and extra damages; after the hit each extra damage holds
// the hit-point change its part caused (a part that came to 0 points keeps the listeners' value).
class RuntimeDamageInfo {
public:
    RuntimeDamageInfo(uint32_t featuresMask, DamageType type) : m_damageType(type), damageFeaturesMask(featuresMask) {}

    DamageType m_damageType;
    uint32_t damageFeaturesMask;
    // Added to the attack factor and to the factor of the added part.
    float damageFactor = 0.f;
    float additionalCritsProbability = 0.f;
    float additionalCritsFactor = 0.f;
    float additionalMCritsProbability = 0.f;
    float additionalMCritsFactor = 0.f;
    float additionalDamage = 0.f;
    float addMagicDamage = 0.f;
    float addRealDamage = 0.f;
    bool pCritsHappened = false;
    bool mCritsHappened = false;

    // Everything but the type and the features back to zero.
    void Clear();
};
