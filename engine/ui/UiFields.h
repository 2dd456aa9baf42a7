#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng::ui {

// Readers of UI template fields: each leaves out untouched when the field is missing or of
// another kind.
class UiFields {
public:
    static void read(const nlohmann::json& f, const char* key, float& out);
    static void read(const nlohmann::json& f, const char* key, int& out);
    static void read(const nlohmann::json& f, const char* key, bool& out);
    static void read(const nlohmann::json& f, const char* key, std::string& out);
    static void read(const nlohmann::json& f, const char* key, glm::vec2& out);
    // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    static void readColor(const nlohmann::json& f, const char* key, glm::vec4& out);
    // "#RRGGBB" or "#RRGGBBAA"; none when malformed.
    static std::optional<glm::vec4> parseHexColor(std::string_view s);
};

} // namespace eng::ui
