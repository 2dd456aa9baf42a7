#pragma once
#include "effects/framework/EffectBaseConfig.h"

#include <string>
#include <vector>

// What a sound asset and every effect made from it share: read from the asset once and
// copied into each effect as it is.
struct AudioEffectSettings {
    bool ifLoop = false;
    std::vector<std::string> audioPathArray;

    template <typename F>
    void fields(F&& f) {
        f("ifLoop", ifLoop);
        f("audioPathArray", audioPathArray);
    }
};

// The asset of a sound effect ("AudioEffectConfig"): one of the names is played at start.
class AudioEffectConfig : public EffectBaseConfig, public AudioEffectSettings {
public:

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
