#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Stored settings: a key-to-string store in the writable folder ("settings.json").
// Changes stay in memory until flush(), which writes atomically (temp file + rename) after
// keeping the file it replaces, when that one reads, as "settings.json.last-good".
// A damaged file (not one JSON object, nested too deep, or larger than maxFileBytes, which is
// then not read) is logged and set aside as
// "settings.json.damaged-<n>", never overwritten, and the store restarts from the last good
// copy; only when that is missing or damaged too does an empty store begin.
class Settings {
public:
    static bool has(std::string_view key);
    static std::optional<std::string> get(std::string_view key);
    static std::string getString(std::string_view key, std::string_view fallback = {});
    static void set(std::string_view key, std::string value);
    static void remove(std::string_view key);
    static void removeAll();
    // Writes the store; false (and an error) when it cannot be written.
    static bool flush();
    // Forgets the in-memory store; the next call reads the file again (tests, restarts).
    static void reload();
    static std::string fileName() { return "settings.json"; }
    // Far above what the profile and the bindings take.
    static constexpr uintmax_t maxFileBytes = 4u << 20;
    static std::string lastGoodFileName() { return "settings.json.last-good"; }
    // The value under key in the last good copy (read now); none when it or the key is missing.
    static std::optional<std::string> lastGood(std::string_view key);
};

} // namespace eng
