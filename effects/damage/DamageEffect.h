#pragma once
#include "core/config/ValueCalculatorType.h"
#include "effects/damage/DamageEffectConfig.h"
#include "effects/damage/DamageType.h"
#include "effects/damage/RuntimeDamageInfo.h"
#include "effects/framework/EffectBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class AvatarProperty;

// Turns a hit into hit-point losses on its carrier (the target). The first hit comes at start,
// then one every damageInterval while curCount <= damageMaxCount, so up to damageMaxCount + 1
// hits, as far as the duration allows. Each hit computes a base part from the attacker's
// attack, an added part from a value expression and three extra parts that listeners of the
// attacker's beforeDamageOther supply; armour or magic resistance, critical strikes, the
// target's damage reduction and the effect's level apply; every non-zero part changes the hit
// points once and shows one floating number.
class DamageEffect : public EffectBase, public DamageEffectSettings {
public:
    uint32_t damageFeaturesMask = 0;
    // Hits dealt.
    int curCount = 0;
    // Made at start, reused for every hit.
    std::optional<RuntimeDamageInfo> m_RuntimeDamageInfo;
    // Global battle frame of the last hit.
    int lastTriggerFrame = -9999;

    float valueFactor() const { return LevelValueFactor(levelValueFactor); }
    // The carrier is not invincible.
    bool ifDamageEnable() const;

    void OnEffectStart(Avatar* carrier) override;
    bool OnEffectUpdate() override;
    void OnEffectEnd() override;

    // One hit of the attacker (none for a damage that no avatar caused) on the carrier.
    void ComputeDamage(AvatarProperty* attacker, AvatarProperty* target, float factor);
    // Hit points of a damage value: a loss strictly between 0.001 and 1 costs one point, any
    // other value is rounded to the nearest integer, halves to even.
    static int ChangeDamageValueToHpValue(float value);
    // The floating number of one part.
    void AddDynamicWords(int change, bool critical, DamageType type);
    // Queues the after-damage effects on the carrier, sharing this effect's process data.
    void AfterTriggerDamage();

private:
    void hit();
    // The super-armour visual and sound.
    void ShowInvincibleHit(Avatar& carrier);
};
