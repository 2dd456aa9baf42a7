#pragma once
#include "effects/framework/EffectBaseConfig.h"

// The asset of a teleport ("TeleportEffectConfig").
class TeleportEffectConfig : public EffectBaseConfig {
public:
    bool ifTeleportBack = false;
    float teleportDistance = 2.f;

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::shared_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
