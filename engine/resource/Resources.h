#pragma once
#include "engine/resource/ConfigAsset.h"

#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The built-in resource folder, loaded by name (a path without extension).
// Missing or broken assets are logged and answered with nothing.
class Resources {
public:
    // Byte-exact text. Tries the extensions in order (default: .csv .txt .json .bytes, then none).
    static std::optional<std::string> loadText(std::string_view name, std::initializer_list<const char*> exts = {});
    // Full path of an existing resource file, tried with the same extensions.
    static std::optional<std::string> locate(std::string_view name, std::initializer_list<const char*> exts = {});
    static std::shared_ptr<const nlohmann::json> loadJson(std::string_view name);

    // A configuration asset ("<name>.json" with its "type"); one shared object per name.
    static std::shared_ptr<ConfigAsset> loadConfig(std::string_view name);
    template <typename T>
    static std::shared_ptr<T> load(std::string_view name) {
        auto a = loadConfig(name);
        if (!a) return nullptr;
        auto t = std::dynamic_pointer_cast<T>(a);
        if (!t) logTypeMismatch(name, a->typeName());
        return t;
    }
    // Every configuration asset directly in a folder, in name order.
    static std::vector<std::shared_ptr<ConfigAsset>> loadAll(std::string_view folder);
    template <typename T>
    static std::vector<std::shared_ptr<T>> loadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& a : loadAll(folder))
            if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(std::move(t));
        return out;
    }

    // Forgets every loaded asset (tests; a new run of the same process).
    static void clearCache();

private:
    static void logTypeMismatch(std::string_view name, std::string_view type);
};

} // namespace eng
