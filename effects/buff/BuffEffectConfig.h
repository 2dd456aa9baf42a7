#pragma once
#include "effects/framework/EffectBaseConfig.h"

#include <memory>
#include <string>

class ConditionConfig;

// The asset of an attribute buff ("BuffEffectConfig"): what it adds to the carrier's values
// while it runs, optionally only while a condition holds.
class BuffEffectConfig : public EffectBaseConfig {
public:
    std::shared_ptr<ConditionConfig> triggerCondition;
    float levelValueFactor = 0.f;
    bool ifTempAttribute = true;
    int attack = 0;
    int MaxHp = 0;
    float curHp = 0.f;
    float MoveSpeed = 0.f;
    float PhysicalStrength = 0.f;
    float maxPhysicalStrength = 0.f;
    float critsProbabilityPhysics = 0.f;
    float critsFactorPhysics = 0.f;
    float critsProbabilityMagic = 0.f;
    float critsFactorMagic = 0.f;
    int armor = 0;
    int armorPenetration = 0;
    int magicResistance = 0;
    int magicPenetration = 0;
    std::string soundPath;

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::shared_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
