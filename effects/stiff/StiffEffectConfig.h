#pragma once
#include "effects/framework/EffectBaseConfig.h"
#include "combat/avatar/StiffLevel.h"

#include <memory>
#include <string>
#include <vector>

// What a stagger asset and every effect made from it share: read from the asset once and
// copied into each effect as it is.
struct StiffEffectSettings {
    // Toughness damage when the hit wrote none.
    float toughnessDispel = 0.f;
    std::vector<std::string> triggerAudioName;

    template <typename F>
    void fields(F&& f) {
        f("toughnessDispel", toughnessDispel);
        f("triggerAudioName", triggerAudioName);
    }
};

// The asset of a stagger effect ("StiffEffectConfig"): the toughness damage used when the hit
// wrote none and the hit sounds, one picked at random.
class StiffEffectConfig : public EffectBaseConfig, public StiffEffectSettings {
public:
    // Not read by the effect, which takes its level from the hit (else L1).
    StiffLevel stiffLevel = StiffLevel::L0;

    void read(const eng::Fields& f) override;
    // The base copy, then the sounds and the toughness damage.
    void ApplyConfigData(eng::Tracked* obj) override;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
