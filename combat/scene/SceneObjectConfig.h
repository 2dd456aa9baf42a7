#pragma once
#include "combat/scene/Camp.h"
#include "core/config/ConfigBase.h"

// Configuration base of scene objects and avatars.
class SceneObjectConfig : public ConfigBase {
public:
    Camp ObjectCamp = Camp::none;

    void read(const eng::Fields& f) override;
    // A scene object takes the camp.
    void ApplyConfigData(eng::Tracked* obj) override;
    // The base makes nothing; derived configurations make their scene object.
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
