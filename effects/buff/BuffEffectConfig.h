#pragma once
#include "effects/framework/EffectBaseConfig.h"

#include <memory>
#include <string>

class ConditionConfig;

// What a buff asset and every effect made from it share: read from the asset once and
// copied into each effect as it is.
struct BuffEffectSettings {
    std::shared_ptr<ConditionConfig> triggerCondition;
    float levelValueFactor = 0.f;
    // The values are taken back at the end.
    bool ifTempAttribute = true;
    int attack = 0;
    int MaxHp = 0;
    float curHp = 0.f;
    float MoveSpeed = 0.f;
    // Added to the current stamina at every application and every removal.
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

    template <typename F>
    void fields(F&& f) {
        f("triggerCondition", triggerCondition);
        f("levelValueFactor", levelValueFactor);
        f("ifTempAttribute", ifTempAttribute);
        f("attack", attack);
        f("MaxHp", MaxHp);
        f("curHp", curHp);
        f("MoveSpeed", MoveSpeed);
        f("PhysicalStrength", PhysicalStrength);
        f("maxPhysicalStrength", maxPhysicalStrength);
        f("critsProbabilityPhysics", critsProbabilityPhysics);
        f("critsFactorPhysics", critsFactorPhysics);
        f("critsProbabilityMagic", critsProbabilityMagic);
        f("critsFactorMagic", critsFactorMagic);
        f("armor", armor);
        f("armorPenetration", armorPenetration);
        f("magicResistance", magicResistance);
        f("magicPenetration", magicPenetration);
        f("soundPath", soundPath);
    }
};

// The asset of an attribute buff ("BuffEffectConfig"): what it adds to the carrier's values
// while it runs, optionally only while a condition holds.
class BuffEffectConfig : public EffectBaseConfig, public BuffEffectSettings {
public:

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
