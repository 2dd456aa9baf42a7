#pragma once
#include "core/config/ValueCalculatorType.h"
#include "effects/damage/DamageFeatures.h"
#include "effects/damage/DamageType.h"
#include "effects/framework/EffectBaseConfig.h"

#include <memory>
#include <vector>

// What a damage asset and every effect made from it share: read from the asset once and
// copied into each effect as it is.
struct DamageEffectSettings {
    DamageType damageType = DamageType::allType;
    // Copied to the effect; no computation reads it.
    bool attackBaseCanCrits = true;
    float attackFactor = 1.f;
    bool attackAddCanCrits = true;
    ValueCalculatorType addValue = ValueCalculatorType::zero;
    float addValueFactor = 0.f;
    float addValueConstant = 0.f;
    // Seconds between hits.
    float damageInterval = 1.f;
    int damageMaxCount = 1;
    std::vector<std::shared_ptr<EffectBaseConfig>> afterDamageEffectList;
    // Growth of the damage per stacking level.
    float levelValueFactor = 0.f;

    template <typename F>
    void fields(F&& f) {
        f("damageType", damageType);
        f("attackBaseCanCrits", attackBaseCanCrits);
        f("attackFactor", attackFactor);
        f("attackAddCanCrits", attackAddCanCrits);
        f("addValue", addValue);
        f("addValueFactor", addValueFactor);
        f("addValueConstant", addValueConstant);
        f("damageInterval", damageInterval);
        f("damageMaxCount", damageMaxCount);
        f("afterDamageEffectList", afterDamageEffectList);
        f("levelValueFactor", levelValueFactor);
    }
};

// The asset of a damage effect ("DamageEffectConfig"): the kind of damage, the factor of the
// attacker's attack value, the value expression of the added part, the hit schedule, the
// features and the effects started on the target after every hit.
class DamageEffectConfig : public EffectBaseConfig, public DamageEffectSettings {
public:
    std::vector<DamageFeatures> damageFeatureList;

    void read(const eng::Fields& f) override;
    // The base copy, then the damage fields; the features mask is rebuilt from the list.
    void ApplyConfigData(eng::Tracked* obj) override;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
