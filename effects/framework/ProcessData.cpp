/*
 * Stores the facts passed along an effect chain, one typed value per key. Writes go through add,
 * and the TryGetData readers go through find, which checks the stored type. A failed read sets out
 * to zero or null, so callers must test the answer to tell a missing fact from a stored zero.
 */
#include "effects/framework/ProcessData.h"

#include "combat/avatar/Avatar.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"

namespace {
template <typename V>
size_t indexOf() {
    // Builds a value holding V just to ask for its index, so V must occur exactly once among the
    // variant's types.
    return ProcessData::Value(std::in_place_type<V>).index();
}
} // namespace

Avatar* ProcessData::m_baseCaster() const { return base_caster.get(); }

void ProcessData::m_baseCaster(Avatar* avatar) { base_caster = avatar; }

void ProcessData::ClearData() { processData.clear(); }

ProcessData::Value ProcessData::toValue(Avatar* v) { return eng::Ref<Avatar>(v); }

ProcessData::Value ProcessData::toValue(eng::Object* v) { return eng::Ref<eng::Object>(v); }

void ProcessData::add(EffectProcessData key, Value value, bool ifCover) {
    auto it = processData.find(key);
    // Without ifCover the first value stays; with it the new value may even change the type stored
    // under the key.
    if (it == processData.end()) processData.emplace(key, std::move(value));
    else if (ifCover) it->second = std::move(value);
}

const ProcessData::Value* ProcessData::find(EffectProcessData key, size_t wantedIndex) const {
    auto it = processData.find(key);
    if (it == processData.end()) return nullptr;
    if (it->second.index() != wantedIndex) {
        eng::logError("ProcessData->数据类型错误:{}", static_cast<int>(key));
        return nullptr;
    }
    return &it->second;
}

template <>
bool ProcessData::TryGetData<int>(EffectProcessData key, int& out) const {
    const Value* v = find(key, indexOf<int>());
    out = v ? std::get<int>(*v) : 0;
    return v != nullptr;
}

template <>
bool ProcessData::TryGetData<StiffLevel>(EffectProcessData key, StiffLevel& out) const {
    int level = 0;
    // Stagger levels are stored as plain int, so a missing one comes out as the level numbered 0.
    bool found = TryGetData<int>(key, level);
    out = static_cast<StiffLevel>(level);
    return found;
}

template <>
bool ProcessData::TryGetData<glm::vec3>(EffectProcessData key, glm::vec3& out) const {
    const Value* v = find(key, indexOf<glm::vec3>());
    out = v ? std::get<glm::vec3>(*v) : glm::vec3(0.f);
    return v != nullptr;
}

template <>
bool ProcessData::TryGetData<Avatar*>(EffectProcessData key, Avatar*& out) const {
    const Value* v = find(key, indexOf<eng::Ref<Avatar>>());
    out = v ? std::get<eng::Ref<Avatar>>(*v).get() : nullptr;
    // A stored reference that no longer yields an avatar counts as not found.
    return out != nullptr;
}

template <>
bool ProcessData::TryGetData<eng::Object*>(EffectProcessData key, eng::Object*& out) const {
    const Value* v = find(key, indexOf<eng::Ref<eng::Object>>());
    out = v ? std::get<eng::Ref<eng::Object>>(*v).get() : nullptr;
    return out != nullptr;
}

template <>
bool ProcessData::TryGetData<std::monostate>(EffectProcessData key, std::monostate& out) const {
    out = {};
    return find(key, indexOf<std::monostate>()) != nullptr;
}
