#pragma once
#include "core/config/ConfigBase.h"

#include <string>

// The configuration asset of a behaviour. The base makes nothing; behaviour configurations
// derived from it make their behaviour.
class BehaviorConfig : public ConfigBase {
public:
    std::string AnimationName = "BehaviorConfig_none";
    float totalTime = 1.f;
    bool ifApplyRootMotion = false;

    void read(const eng::Fields& f) override;
    // Copies the three fields into a behaviour.
    void ApplyConfigData(eng::Tracked* obj) override;
    std::shared_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
