#pragma once
#include "engine/base/Log.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// GLM vectors as JSON arrays, also inside containers.
namespace nlohmann {
template <glm::length_t L, typename T, glm::qualifier Q>
struct adl_serializer<glm::vec<L, T, Q>> {
    static void to_json(json& j, const glm::vec<L, T, Q>& v) {
        j = json::array();
        for (glm::length_t i = 0; i < L; ++i) j.push_back(v[i]);
    }
    static void from_json(const json& j, glm::vec<L, T, Q>& v) {
        if (!j.is_array() || j.size() < static_cast<size_t>(L)) throw std::runtime_error("expected an array of " + std::to_string(L));
        for (glm::length_t i = 0; i < L; ++i) v[i] = j.at(static_cast<size_t>(i)).get<T>();
    }
};
} // namespace nlohmann

namespace eng {

class ConfigAsset;

// Reads the fields of one configuration asset. A missing field keeps the class default;
// a field of the wrong kind is logged and keeps the default too.
class Fields {
public:
    Fields(const nlohmann::json& j, std::string_view owner) : m_j(j), m_owner(owner) {}
    const nlohmann::json& json() const { return m_j; }
    bool has(const char* key) const { return m_j.is_object() && m_j.contains(key); }
    std::string_view owner() const { return m_owner; }

    template <typename T>
    void get(const char* key, T& out) const {
        if (!has(key)) return;
        const auto& v = m_j[key];
        if (v.is_null()) return;
        try {
            read(v, out);
        } catch (const std::exception& e) {
            logWarning("{}: field {} has the wrong kind ({})", m_owner, key, e.what());
        }
    }
    // A nested configuration: an asset name (shared, loaded by name) or an inline object with its "type".
    template <typename T>
    void getConfig(const char* key, std::shared_ptr<T>& out) const {
        if (!has(key)) return;
        auto a = configFrom(m_j[key]);
        if (a) {
            if (auto t = std::dynamic_pointer_cast<T>(a)) out = std::move(t);
            else logWarning("{}: field {} is not of the expected type", m_owner, key);
        }
    }
    template <typename T>
    void getConfigList(const char* key, std::vector<std::shared_ptr<T>>& out) const {
        if (!has(key) || !m_j[key].is_array()) return;
        out.clear();
        for (auto& e : m_j[key]) {
            auto a = configFrom(e);
            auto t = std::dynamic_pointer_cast<T>(a);
            if (t) out.push_back(std::move(t));
            else if (!e.is_null()) logWarning("{}: an item of {} is missing or not of the expected type", m_owner, key);
        }
    }
    std::shared_ptr<ConfigAsset> configFrom(const nlohmann::json& v) const;

private:
    template <typename T>
    static void read(const nlohmann::json& v, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            if (v.is_number()) out = v.get<double>() != 0;
            else out = v.get<bool>();
        } else {
            out = v.get<T>();
        }
    }
    const nlohmann::json& m_j;
    std::string_view m_owner;
};

// Base of configuration assets: JSON files with a "type" and the class's fields.
class ConfigAsset {
public:
    virtual ~ConfigAsset() = default;
    // Reads the fields; unknown fields are ignored.
    virtual void read(const Fields&) {}
    // Called once after read (assets that build lookups from their fields).
    virtual void afterLoad() {}

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }
    const std::string& typeName() const { return m_type; }

private:
    friend class ConfigRegistry;
    std::string m_name;
    std::string m_type;
};

// Configuration types by name.
class ConfigRegistry {
public:
    using Factory = std::function<std::shared_ptr<ConfigAsset>()>;
    static bool add(const std::string& type, Factory f);
    template <typename T>
    static bool add(const std::string& type) {
        return add(type, [] { return std::make_shared<T>(); });
    }
    static bool has(std::string_view type);
    // A fresh object of the type, with its fields read; none for an unknown type.
    static std::shared_ptr<ConfigAsset> make(const nlohmann::json& j, std::string_view nameForLog);
    static std::shared_ptr<ConfigAsset> create(std::string_view type);
};

#define ENG_CFG_CAT2(a, b) a##b
#define ENG_CFG_CAT(a, b) ENG_CFG_CAT2(a, b)
// Registers a configuration type (in a .cpp file).
#define ENG_REGISTER_CONFIG(Type, Name) \
    [[maybe_unused]] static const bool ENG_CFG_CAT(eng_registered_config_, __COUNTER__) = \
        ::eng::ConfigRegistry::add<Type>(Name)

} // namespace eng
