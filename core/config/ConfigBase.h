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

// Reads an enumeration stored as its number; a missing field keeps the default.
template <typename E>
void GetEnumField(const eng::Fields& fields, const char* key, E& out) {
    int v = static_cast<int>(out);
    fields.get(key, v);
    out = static_cast<E>(v);
}

// A list of enumerations stored as numbers; a missing field keeps the default list.
template <typename E>
void GetEnumListField(const eng::Fields& fields, const char* key, std::vector<E>& out) {
    if (!fields.has(key)) return;
    std::vector<uint32_t> numbers;
    fields.get(key, numbers);
    out.clear();
    for (uint32_t n : numbers) out.push_back(static_cast<E>(n));
}
