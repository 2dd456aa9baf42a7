#pragma once
#include "core/config/ConfigBase.h"

#include <string>

// What a behaviour asset and every behaviour made from it share: read from the asset once and
// copied into each behaviour as it is.
struct BehaviorSettings {
    std::string AnimationName = "BehaviorConfig_none";
    // Nominal length in seconds.
    float totalTime = 1.f;
    bool ifApplyRootMotion = false;

    template <typename F>
    void fields(F&& f) {
        f("AnimationName", AnimationName);
        f("totalTime", totalTime);
        f("ifApplyRootMotion", ifApplyRootMotion);
    }
};

// The configuration asset of a behaviour. The base makes nothing; behaviour configurations
// derived from it make their behaviour.
class BehaviorConfig : public ConfigBase, public BehaviorSettings {
public:
    void read(const eng::Fields& f) override;
    // Copies the three fields into a behaviour.
    void ApplyConfigData(eng::Tracked* obj) override;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
