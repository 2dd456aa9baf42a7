#pragma once
#include "effects/framework/EffectBaseConfig.h"

// What a teleport asset and every effect made from it share: read from the asset once and
// copied into each effect as it is.
struct TeleportEffectSettings {
    bool ifTeleportBack = false;
    float teleportDistance = 2.f;

    template <typename F>
    void fields(F&& f) {
        f("ifTeleportBack", ifTeleportBack);
        f("teleportDistance", teleportDistance);
    }
};

// The asset of a teleport ("TeleportEffectConfig").
class TeleportEffectConfig : public EffectBaseConfig, public TeleportEffectSettings {
public:

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
