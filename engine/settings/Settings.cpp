#include "engine/settings/Settings.h"

#include "engine/app/Services.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace eng {
namespace fs = std::filesystem;
namespace {
struct Store {
    bool loaded = false;
    std::map<std::string, std::string, std::less<>> values;
};
Store& store() {
    static Store s;
    return s;
}

fs::path settingsPath() { return Paths::writableFolder() / Settings::fileName(); }

void setAside(const fs::path& p) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = p;
        aside += ".damaged-" + std::to_string(n);
        if (!fs::exists(aside, ec)) {
            fs::rename(p, aside, ec);
            if (!ec) logError("stored settings damaged; kept as {}", aside.filename().string());
            return;
        }
    }
}

Store& loaded() {
    auto& s = store();
    if (s.loaded) return s;
    s.loaded = true;
    s.values.clear();
    fs::path p = settingsPath();
    if (!fileExists(p)) return s;
    auto text = readFile(p);
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text || j.is_discarded() || !j.is_object()) {
        setAside(p);
        return s;
    }
    for (auto& [k, v] : j.items()) {
        // A value that is not text is kept as its JSON text rather than dropped.
        if (v.is_string()) s.values[k] = v.get<std::string>();
        else s.values[k] = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return s;
}
} // namespace

bool Settings::has(std::string_view key) { return loaded().values.count(key) > 0; }

std::optional<std::string> Settings::get(std::string_view key) {
    auto& v = loaded().values;
    auto it = v.find(key);
    if (it == v.end()) return std::nullopt;
    return it->second;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) {
    auto v = get(key);
    return v ? *v : std::string(fallback);
}

void Settings::set(std::string_view key, std::string value) { loaded().values[std::string(key)] = std::move(value); }

void Settings::remove(std::string_view key) {
    auto& v = loaded().values;
    if (auto it = v.find(key); it != v.end()) v.erase(it);
}

void Settings::removeAll() { loaded().values.clear(); }

bool Settings::flush() {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : loaded().values) j[k] = v;
    return writeFileAtomic(settingsPath(), j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Settings::reload() { store().loaded = false; }

ENG_SERVICE_RESET(Settings, Settings::reload)

} // namespace eng
