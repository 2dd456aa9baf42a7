#pragma once
#include "effects/buff/HealEffectConfig.h"
#include "effects/framework/EffectBase.h"

#include <memory>
#include <string>

class ValueConfig;

// Heals its carrier at start and then every healInterval until healCount heals are done (or the
// duration ends first). Each heal shows "+amount" over the carrier.
class HealEffect : public EffectBase, public HealEffectSettings {
public:
    int currentHealCount = 0;
    // Global battle frame of the last heal.
    int lastHealFrame = 0;

    float valueFactor() const { return LevelValueFactor(levelValueFactor); }

    void OnEffectStart(Avatar* carrier) override;
    bool OnEffectUpdate() override;

    // ceil(valueFactor x healFactor x the value expression of the carrier); 0 without an amount.
    int HealValueFunc(Avatar* carrier) const;

private:
    void heal();
};
