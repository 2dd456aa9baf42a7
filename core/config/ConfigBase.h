#pragma once
#include "engine/object/Ref.h"
#include "engine/resource/ConfigAsset.h"

#include <cstdint>
#include <memory>
#include <vector>

// A configuration asset that makes runtime objects.
class ConfigBase : public eng::ConfigAsset {
public:
    // Copies this asset's settings into the runtime object; an override calls its base first.
    // Objects of another kind are left alone.
    virtual void ApplyConfigData(eng::Tracked* obj) = 0;
    // A new runtime object with ApplyConfigData applied; configID is the id it should carry.
    virtual std::shared_ptr<eng::Tracked> GetTargetInstance(int configID) = 0;
};
