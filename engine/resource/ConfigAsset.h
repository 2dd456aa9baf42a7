#pragma once
#include "engine/resource/Fields.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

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
