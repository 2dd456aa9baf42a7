#include "effects/buff/BuffEffectConfig.h"

#include "effects/value/ConditionConfig.h"
#include "effects/buff/BuffEffect.h"

ENG_REGISTER_CONFIG(BuffEffectConfig, "BuffEffectConfig");

void BuffEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.getConfig("triggerCondition", triggerCondition);
    f.get("levelValueFactor", levelValueFactor);
    f.get("ifTempAttribute", ifTempAttribute);
    f.get("attack", attack);
    f.get("MaxHp", MaxHp);
    f.get("curHp", curHp);
    f.get("MoveSpeed", MoveSpeed);
    f.get("PhysicalStrength", PhysicalStrength);
    f.get("maxPhysicalStrength", maxPhysicalStrength);
    f.get("critsProbabilityPhysics", critsProbabilityPhysics);
    f.get("critsFactorPhysics", critsFactorPhysics);
    f.get("critsProbabilityMagic", critsProbabilityMagic);
    f.get("critsFactorMagic", critsFactorMagic);
    f.get("armor", armor);
    f.get("armorPenetration", armorPenetration);
    f.get("magicResistance", magicResistance);
    f.get("magicPenetration", magicPenetration);
    f.get("soundPath", soundPath);
}

void BuffEffectConfig::ApplyConfigData(eng::Tracked* obj) {
    EffectBaseConfig::ApplyConfigData(obj);
    auto* e = dynamic_cast<BuffEffect*>(obj);
    if (!e) return;
    e->triggerCondition = triggerCondition;
    e->levelValueFactor = levelValueFactor;
    e->ifTempAttribute = ifTempAttribute;
    e->attack = attack;
    e->MaxHp = MaxHp;
    e->curHp = curHp;
    e->MoveSpeed = MoveSpeed;
    e->PhysicalStrength = PhysicalStrength;
    e->maxPhysicalStrength = maxPhysicalStrength;
    e->critsProbabilityPhysics = critsProbabilityPhysics;
    e->critsFactorPhysics = critsFactorPhysics;
    e->critsProbabilityMagic = critsProbabilityMagic;
    e->critsFactorMagic = critsFactorMagic;
    e->armor = armor;
    e->armorPenetration = armorPenetration;
    e->magicResistance = magicResistance;
    e->magicPenetration = magicPenetration;
    e->soundPath = soundPath;
}

std::shared_ptr<eng::Tracked> BuffEffectConfig::GetTargetInstance(int) { return MakeInstance<BuffEffect>(); }
