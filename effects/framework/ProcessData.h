#pragma once
#include "effects/framework/EffectProcessData.h"
#include "combat/avatar/StiffLevel.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <map>
#include <variant>

class Avatar;
namespace eng {
class Object;
}

// The facts of the hit that started a chain of effects: the attacker and a small keyed store.
// One record is shared (std::shared_ptr) by every effect of a chain and by the magic-ball tokens
// given it. Avatars and nodes are held weakly: one that has been destroyed reads as absent.
class ProcessData {
public:
    // A stagger level is kept as its number, so it reads back as an int or as a StiffLevel.
    using Value = std::variant<std::monostate, int, glm::vec3, eng::Ref<Avatar>, eng::Ref<eng::Object>>;

    // The attacker; none for effects that no avatar caused.
    eng::Ref<Avatar> base_caster;
    std::map<EffectProcessData, Value> processData;

    Avatar* m_baseCaster() const;
    void m_baseCaster(Avatar* avatar);

    // Removes every entry; the base caster stays.
    void ClearData();

    // Adds the entry when the key is absent, replaces it when ifCover is set, else keeps the
    // old value. T: int, StiffLevel, glm::vec3, Avatar*, eng::Object* or std::monostate.
    template <typename T>
    void TryAddData(EffectProcessData key, T value, bool ifCover) {
        add(key, toValue(value), ifCover);
    }

    // Whether the key holds a value of type T (same T as TryAddData; StiffLevel and int read
    // each other); out is T's default otherwise. A value of another type is logged as an error.
    template <typename T>
    bool TryGetData(EffectProcessData key, T& out) const;
    template <typename T>
    T TryGetData(EffectProcessData key) const {
        T value{};
        TryGetData(key, value);
        return value;
    }
    bool HasData(EffectProcessData key) const { return processData.count(key) != 0; }

private:
    void add(EffectProcessData key, Value value, bool ifCover);
    // The entry, or none; logs when it holds another type than wanted.
    const Value* find(EffectProcessData key, size_t wantedIndex) const;

    static Value toValue(int v) { return v; }
    static Value toValue(StiffLevel v) { return static_cast<int>(v); }
    static Value toValue(const glm::vec3& v) { return v; }
    static Value toValue(Avatar* v);
    static Value toValue(eng::Object* v);
    static Value toValue(std::monostate v) { return v; }
};

template <>
bool ProcessData::TryGetData<int>(EffectProcessData key, int& out) const;
template <>
bool ProcessData::TryGetData<StiffLevel>(EffectProcessData key, StiffLevel& out) const;
template <>
bool ProcessData::TryGetData<glm::vec3>(EffectProcessData key, glm::vec3& out) const;
template <>
bool ProcessData::TryGetData<Avatar*>(EffectProcessData key, Avatar*& out) const;
template <>
bool ProcessData::TryGetData<eng::Object*>(EffectProcessData key, eng::Object*& out) const;
template <>
bool ProcessData::TryGetData<std::monostate>(EffectProcessData key, std::monostate& out) const;
