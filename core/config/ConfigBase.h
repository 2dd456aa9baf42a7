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
    // A new runtime object with ApplyConfigData applied; configID is the id it should carry. The
    // caller owns it.
    virtual std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) = 0;
    // The same as kind T; none (the object destroyed) when it is not a T.
    template <typename T>
    std::unique_ptr<T> Instantiate(int configID) {
        std::unique_ptr<eng::Tracked> made = GetTargetInstance(configID);
        T* typed = dynamic_cast<T*>(made.get());
        if (!typed) return nullptr;
        made.release();
        return std::unique_ptr<T>(typed);
    }
};
