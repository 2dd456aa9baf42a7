#pragma once
#include "effects/framework/EffectBase.h"

#include <memory>
#include <string>

class ConditionConfig;

// Adds to the carrier's attack, hit points, armour, speed, stamina and critical values from its
// start to its end. With a condition the values are taken back at the first update at which it
// fails for the carrier and applied again when it holds. A permanent buff (duration 0) shows on
// the buff bar.
class BuffEffect : public EffectBase {
public:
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
    // The values are applied now.
    bool ifValueWorking = false;

    float valueFactor() const { return LevelValueFactor(levelValueFactor); }

    void OnEffectStart(Avatar* carrier) override;
    bool OnEffectUpdate() override;
    void OnEffectEnd() override;

    // Applies (true) or takes back (false) the values. Whole-number values change by
    // floor(valueFactor x value); what a floored target (attack, criticals) really took is
    // kept, so that taking back gives back exactly that.
    void ChangeValue(bool add);

private:
    // What the last application changed where a target is floored at 0.
    int m_appliedAttack = 0;
    float m_appliedCrits[4] = {0.f, 0.f, 0.f, 0.f};
};
