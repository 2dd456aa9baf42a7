#include "engine/settings/Settings.h"

#include "engine/app/Services.h"
#include "engine/base/JsonText.h"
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
fs::path lastGoodPath() { return Paths::writableFolder() / Settings::lastGoodFileName(); }

void setAside(const fs::path& p, std::string_view what, std::string_view why) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = p;
        aside += ".damaged-" + std::to_string(n);
        if (!fs::exists(aside, ec)) {
            fs::rename(p, aside, ec);
            if (!ec) logError("{} damaged ({}); kept as {}", what, why, aside.filename().string());
            else logError("{} damaged ({}); it could not be set aside: {}", what, why, ec.message());
            return;
        }
    }
}

using Values = std::map<std::string, std::string, std::less<>>;

// A stored file's values; none (with why) when it is not one JSON object of bounded depth.
std::optional<Values> parseStore(std::string_view text, std::string& why) {
    nlohmann::json j = parseJsonText(text, &why);
    if (j.is_discarded()) return std::nullopt;
    if (!j.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    Values values;
    for (auto& [k, v] : j.items()) {
        // A value that is not text is kept as its JSON text rather than dropped.
        if (v.is_string()) values[k] = v.get<std::string>();
        else values[k] = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return values;
}

// The file's text when it is no larger than a stored file can be; none (with why) otherwise.
std::optional<std::string> readStoreText(const fs::path& p, std::string& why) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(p, ec);
    if (!ec && size > Settings::maxFileBytes) {
        why = fmt::format("larger than {} bytes", Settings::maxFileBytes);
        return std::nullopt;
    }
    why = "unreadable";
    return readFile(p);
}

// The values of the file at p: none when it is missing, or damaged (then set aside).
std::optional<Values> readStore(const fs::path& p, std::string_view what) {
    if (!fileExists(p)) return std::nullopt;
    std::string why;
    auto text = readStoreText(p, why);
    std::optional<Values> values = text ? parseStore(*text, why) : std::nullopt;
    if (!values) setAside(p, what, why);
    return values;
}

Store& loaded() {
    auto& s = store();
    if (s.loaded) return s;
    s.loaded = true;
    s.values.clear();
    fs::path p = settingsPath();
    const bool hadFile = fileExists(p);
    if (auto values = readStore(p, "stored settings")) {
        s.values = std::move(*values);
        return s;
    }
    // A damaged (or vanished) store restarts from the copy its last replace kept.
    const bool hadCopy = fileExists(lastGoodPath());
    if (auto values = readStore(lastGoodPath(), "last good copy of the stored settings")) {
        s.values = std::move(*values);
        logWarning("stored settings restored from {}", Settings::lastGoodFileName());
    } else if (hadCopy) {
        logError("stored settings and their last good copy are damaged; new settings begin");
    } else if (hadFile) {
        logError("the stored settings have no last good copy; new settings begin");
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

std::optional<std::string> Settings::lastGood(std::string_view key) {
    std::string why;
    auto text = readStoreText(lastGoodPath(), why);
    auto values = text ? parseStore(*text, why) : std::nullopt;
    if (!values) return std::nullopt;
    auto it = values->find(key);
    if (it == values->end()) return std::nullopt;
    return it->second;
}

bool Settings::flush() {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : loaded().values) j[k] = v;
    // The file about to be replaced becomes the last good copy, when it is one.
    const fs::path p = settingsPath();
    std::string why;
    if (auto current = readStoreText(p, why)) {
        if (parseStore(*current, why) && !writeFileAtomic(lastGoodPath(), *current))
            logWarning("the last good copy of the stored settings could not be written");
    }
    return writeFileAtomic(p, j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Settings::reload() { store().loaded = false; }

ENG_SERVICE_RESET(Settings, Settings::reload)

} // namespace eng
