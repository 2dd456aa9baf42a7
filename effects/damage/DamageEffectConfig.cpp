#include "effects/damage/DamageEffectConfig.h"

#include "effects/damage/DamageEffect.h"

ENG_REGISTER_CONFIG(DamageEffectConfig, "DamageEffectConfig");

void DamageEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    GetEnumField(f, "damageType", damageType);
    f.get("attackBaseCanCrits", attackBaseCanCrits);
    f.get("attackFactor", attackFactor);
    f.get("attackAddCanCrits", attackAddCanCrits);
    GetEnumField(f, "addValue", addValue);
    f.get("addValueFactor", addValueFactor);
    f.get("addValueConstant", addValueConstant);
    f.get("damageInterval", damageInterval);
    f.get("damageMaxCount", damageMaxCount);
    if (f.has("damageFeatureList")) {
        std::vector<uint32_t> features;
        f.get("damageFeatureList", features);
        damageFeatureList.clear();
        for (uint32_t v : features) damageFeatureList.push_back(static_cast<DamageFeatures>(v));
    }
    f.getConfigList("afterDamageEffectList", afterDamageEffectList);
    f.get("levelValueFactor", levelValueFactor);
}

void DamageEffectConfig::ApplyConfigData(eng::Tracked* obj) {
    EffectBaseConfig::ApplyConfigData(obj);
    auto* e = dynamic_cast<DamageEffect*>(obj);
    if (!e) return;
    e->damageType = damageType;
    e->attackFactor = attackFactor;
    e->attackBaseCanCrits = attackBaseCanCrits;
    e->attackAddCanCrits = attackAddCanCrits;
    e->addValue = addValue;
    e->addValueFactor = addValueFactor;
    e->addValueConstant = addValueConstant;
    e->damageInterval = damageInterval;
    e->damageMaxCount = damageMaxCount;
    e->damageFeaturesMask = 0;
    for (DamageFeatures feature : damageFeatureList) e->damageFeaturesMask |= static_cast<uint32_t>(feature);
    e->afterDamageEffectList = afterDamageEffectList;
    e->levelValueFactor = levelValueFactor;
}

std::shared_ptr<eng::Tracked> DamageEffectConfig::GetTargetInstance(int) { return MakeInstance<DamageEffect>(); }
