#pragma once
#include "effects/framework/EffectBaseConfig.h"

#include <memory>
#include <vector>

// What a strike-back trigger asset and every effect made from it share: read from the asset once and
// copied into each effect as it is.
struct HitTriggerEffectSettings {
    std::vector<std::shared_ptr<EffectBaseConfig>> effToTarget;
    std::vector<std::shared_ptr<EffectBaseConfig>> effToSelf;

    template <typename F>
    void fields(F&& f) {
        f("effToTarget", effToTarget);
        f("effToSelf", effToSelf);
    }
};

// The asset of a strike-back trigger ("HitTriggerEffectConfig").
class HitTriggerEffectConfig : public EffectBaseConfig, public HitTriggerEffectSettings {
public:

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
