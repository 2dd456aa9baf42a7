#pragma once
#include "effects/buff/BuffEffectConfig.h"
#include "effects/framework/EffectBase.h"

#include <memory>
#include <string>

class ConditionConfig;

// Adds to the carrier's attack, hit points, armour, speed, stamina and critical values from its
// start to its end. With a condition the values are taken back at the first update at which it
// fails for the carrier and applied again when it holds. A permanent buff (duration 0) shows on
// the buff bar.
class BuffEffect : public EffectBase, public BuffEffectSettings {
public:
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
