/*
 * Finds files under the resource folder by name and turns them into text, shared JSON or
 * configuration objects. locate does the path work for the loaders, and loadConfig asks
 * ConfigRegistry for an object of the type named in the file, then lets it read its fields.
 * Fields::configFrom closes the loop: a field can name another asset or hold one inline. Parsed
 * JSON, configuration objects and failed configuration names live in one process-wide cache until
 * clearCache.
 */
#include "engine/resource/Resources.h"

#include "engine/app/Services.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace eng {
namespace fs = std::filesystem;
namespace {
struct ConfigTypes {
    std::map<std::string, ConfigRegistry::Factory, std::less<>> factories;
};
// Built on first use, so add also works while static objects of other source files are still being
// constructed.
ConfigTypes& types() {
    static ConfigTypes t;
    return t;
}
struct ResourcesCache {
    std::unordered_map<std::string, std::shared_ptr<ConfigAsset>> configs;
    // Filled and read by loadConfig; a failed loadJson is tried and logged again on each call.
    std::unordered_set<std::string> failed; // logged once
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> json;
};
ResourcesCache& resourcesCache() {
    static ResourcesCache c;
    return c;
}

// A name must stay inside the resource folder.
bool resourcesSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Whole parts are compared: "a/../b" is refused, while "a/..b" passes.
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}
} // namespace

std::optional<std::string> Resources::locate(std::string_view name, std::initializer_list<const char*> exts) {
    if (!resourcesSafeName(name)) return std::nullopt;
    static const std::initializer_list<const char*> defaults = {".csv", ".txt", ".json", ".bytes", ""};
    fs::path base = Paths::resourceFolder() / std::string(name);
    // A list given by the caller replaces the defaults: loadJson accepts ".json" and nothing else.
    // The first existing file wins, so with the defaults a .csv hides a .json of the same name.
    for (const char* e : exts.size() ? exts : defaults) {
        fs::path p = base;
        // Appends to the last part instead of replacing an extension: "a/b.v2" becomes
        // "a/b.v2.json".
        p += e;
        if (fileExists(p)) return p.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view name, std::initializer_list<const char*> exts) {
    auto path = locate(name, exts);
    if (!path) {
        logError("resource not found: {}", name);
        return std::nullopt;
    }
    auto text = readFile(*path);
    if (!text) logError("resource unreadable: {}", name);
    return text;
}

std::shared_ptr<const nlohmann::json> Resources::loadJson(std::string_view name) {
    std::string key(name);
    auto& c = resourcesCache();
    if (auto it = c.json.find(key); it != c.json.end()) return it->second;
    auto text = loadText(name, {".json"});
    if (!text) return nullptr;
    auto j = parseJsonText(*text);
    if (j.is_discarded()) {
        logError("resource is not valid JSON: {}", name);
        return nullptr;
    }
    auto p = std::make_shared<const nlohmann::json>(std::move(j));
    // The key is the name as passed, so two spellings of one path are parsed and kept separately.
    c.json[key] = p;
    return p;
}

std::shared_ptr<ConfigAsset> Resources::loadConfig(std::string_view name) {
    std::string key(name);
    auto& c = resourcesCache();
    if (auto it = c.configs.find(key); it != c.configs.end()) return it->second;
    // A name that failed once stays failed, even if its file appears later, until clearCache.
    if (c.failed.count(key)) return nullptr;
    auto path = locate(name, {".json"});
    if (!path) {
        logError("configuration asset not found: {}", name);
        c.failed.insert(key);
        return nullptr;
    }
    auto text = readFile(*path);
    nlohmann::json j = text ? parseJsonText(*text) : nlohmann::json();
    if (!text || j.is_discarded() || !j.is_object()) {
        logError("configuration asset is not valid JSON: {}", name);
        c.failed.insert(key);
        return nullptr;
    }
    auto type = j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : std::string();
    auto obj = ConfigRegistry::create(type);
    if (!obj) {
        logError("configuration asset {} has an unknown type '{}'", name, type);
        c.failed.insert(key);
        return nullptr;
    }
    obj->setName(key);
    // Registered before reading so that assets that name each other resolve to one object.
    c.configs[key] = obj;
    // Reading can re-enter loadConfig through Fields::configFrom. If a names b and b names a, b
    // receives a while a is still being read, so b's afterLoad may run before a's fields are
    // complete.
    obj->read(Fields(j, key));
    obj->afterLoad();
    return obj;
}

std::vector<std::shared_ptr<ConfigAsset>> Resources::loadAll(std::string_view folder) {
    std::vector<std::shared_ptr<ConfigAsset>> out;
    if (!resourcesSafeName(folder)) return out;
    fs::path dir = Paths::resourceFolder() / std::string(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        logError("resource folder not found: {}", folder);
        return out;
    }
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(e.path().stem().string());
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    // The folder and stem form the same key a direct loadConfig would use, so both share one
    // object. Assets that fail to load are left out.
    for (auto& n : names)
        if (auto a = loadConfig(std::string(folder) + "/" + n)) out.push_back(std::move(a));
    return out;
}

void Resources::clearCache() {
    // Objects still held elsewhere stay alive, but the next load builds new ones, so old and new
    // copies can coexist. Registered types are kept.
    auto& c = resourcesCache();
    c.configs.clear();
    c.failed.clear();
    c.json.clear();
}

void Resources::logTypeMismatch(std::string_view name, std::string_view type) {
    logError("configuration asset {} is a {}, not the type asked for", name, type);
}

// ---- configuration types ----

bool ConfigRegistry::add(const std::string& type, Factory f) {
    // Adding a type again replaces its factory for later create calls; existing objects are
    // unaffected.
    types().factories[type] = std::move(f);
    return true;
}

bool ConfigRegistry::has(std::string_view type) { return types().factories.count(type) > 0; }

std::shared_ptr<ConfigAsset> ConfigRegistry::create(std::string_view type) {
    auto& t = types().factories;
    auto it = t.find(type);
    if (it == t.end()) return nullptr;
    auto obj = it->second();
    // A factory may return null, which callers then report as an unknown type.
    if (obj) obj->m_type = std::string(type);
    return obj;
}

std::shared_ptr<ConfigAsset> ConfigRegistry::make(const nlohmann::json& j, std::string_view nameForLog) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        logError("{}: inline configuration without a type", nameForLog);
        return nullptr;
    }
    // Inline objects bypass the cache: each call builds a separate one, even from identical JSON.
    auto obj = create(j["type"].get<std::string>());
    if (!obj) {
        logError("{}: unknown configuration type '{}'", nameForLog, j["type"].get<std::string>());
        return nullptr;
    }
    // The name is set before read, as in loadConfig, and falls back to nameForLog, which
    // configFrom fills with the owner's name.
    obj->setName(j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : std::string(nameForLog));
    obj->read(Fields(j, nameForLog));
    obj->afterLoad();
    return obj;
}

std::shared_ptr<ConfigAsset> Fields::configFrom(const nlohmann::json& v) const {
    // A string gives the shared asset of that name, an object a new one; other values, null
    // included, give nothing and log nothing here.
    if (v.is_string()) return Resources::loadConfig(v.get<std::string>());
    if (v.is_object()) return ConfigRegistry::make(v, m_owner);
    return nullptr;
}

ENG_SERVICE_RESET(Resources, Resources::clearCache)

} // namespace eng
