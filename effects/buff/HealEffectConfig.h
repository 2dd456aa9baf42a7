#pragma once
#include "effects/framework/EffectBaseConfig.h"

#include <memory>
#include <string>

class ValueConfig;

// The asset of a heal ("HealEffectConfig"): the amount as a value expression of the carrier,
// how many heals and how far apart.
class HealEffectConfig : public EffectBaseConfig {
public:
    std::shared_ptr<ValueConfig> m_value;
    int healCount = 1;
    // Seconds between heals.
    float healInterval = 1.f;
    float levelValueFactor = 0.f;
    std::string soundPath;

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::shared_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
