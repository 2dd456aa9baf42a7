#pragma once
#include "effects/framework/EffectBaseConfig.h"

#include <string>
#include <vector>

// The asset of a sound effect ("AudioEffectConfig"): one of the names is played at start.
class AudioEffectConfig : public EffectBaseConfig {
public:
    bool ifLoop = false;
    std::vector<std::string> audioPathArray;

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::shared_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
