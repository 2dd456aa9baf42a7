/*
 * Wipes what one hit left in the reused record, so that bonuses do not pile up across hits.
 */
#include "effects/damage/RuntimeDamageInfo.h"

void RuntimeDamageInfo::Clear() {
    damageFactor = 0.f;
    additionalCritsProbability = 0.f;
    additionalCritsFactor = 0.f;
    additionalMCritsProbability = 0.f;
    additionalMCritsFactor = 0.f;
    additionalDamage = 0.f;
    addMagicDamage = 0.f;
    addRealDamage = 0.f;
    pCritsHappened = false;
    mCritsHappened = false;
}
