#pragma once
#include "effects/framework/EffectBaseConfig.h"

#include <memory>
#include <string>

class ValueConfig;

// What a heal asset and every effect made from it share: read from the asset once and
// copied into each effect as it is.
struct HealEffectSettings {
    std::shared_ptr<ValueConfig> m_value;
    int healCount = 1;
    // Seconds between heals.
    float healInterval = 1.f;
    float levelValueFactor = 0.f;
    std::string soundPath;

    template <typename F>
    void fields(F&& f) {
        f("m_value", m_value);
        f("healCount", healCount);
        f("healInterval", healInterval);
        f("levelValueFactor", levelValueFactor);
        f("soundPath", soundPath);
    }
};

// The asset of a heal ("HealEffectConfig"): the amount as a value expression of the carrier,
// how many heals and how far apart.
class HealEffectConfig : public EffectBaseConfig, public HealEffectSettings {
public:

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
