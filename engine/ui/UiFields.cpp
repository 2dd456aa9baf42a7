/*
 * Reads optional UI values out of a JSON object, so the caller's defaults stand unless a field has
 * the expected kind. Each reader looks the key up and checks its type before it writes. Colours
 * given as text go through parseHexColor(), colours given as arrays are checked number by number.
 */
#include "engine/ui/UiFields.h"

namespace eng::ui {

void UiFields::read(const nlohmann::json& f, const char* key, float& out) {
    if (auto it = f.find(key); it != f.end() && it->is_number()) out = it->get<float>();
}
void UiFields::read(const nlohmann::json& f, const char* key, int& out) {
    // A value written as 3.0 is a JSON float and is not taken here, whereas the float reader
    // accepts 3.
    if (auto it = f.find(key); it != f.end() && it->is_number_integer()) out = it->get<int>();
}
void UiFields::read(const nlohmann::json& f, const char* key, bool& out) {
    if (auto it = f.find(key); it != f.end() && it->is_boolean()) out = it->get<bool>();
}
void UiFields::read(const nlohmann::json& f, const char* key, std::string& out) {
    if (auto it = f.find(key); it != f.end() && it->is_string()) out = it->get<std::string>();
}
void UiFields::read(const nlohmann::json& f, const char* key, glm::vec2& out) {
    auto it = f.find(key);
    if (it == f.end() || !it->is_array() || it->size() != 2) return;
    if (!(*it)[0].is_number() || !(*it)[1].is_number()) return;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

std::optional<glm::vec4> UiFields::parseHexColor(std::string_view s) {
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Starting from ones leaves alpha at 1 when only six digits are given.
    glm::vec4 c(1.f);
    const size_t n = (s.size() - 1) / 2;
    for (size_t k = 0; k < n; ++k) {
        const int hi = hex(s[1 + 2 * k]), lo = hex(s[2 + 2 * k]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For "#FF8000" the second pair gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        c[static_cast<int>(k)] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return c;
}

void UiFields::readColor(const nlohmann::json& f, const char* key, glm::vec4& out) {
    auto it = f.find(key);
    if (it == f.end()) return;
    if (it->is_string()) {
        if (auto c = parseHexColor(it->get<std::string>())) out = *c;
        return;
    }
    if (!it->is_array() || (it->size() != 3 && it->size() != 4)) return;
    // Collected aside, so a wrong element late in the array leaves out unchanged. Numbers are
    // stored as given, without clamping to 0..1.
    glm::vec4 c(1.f);
    for (size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_number()) return;
        c[static_cast<int>(i)] = (*it)[i].get<float>();
    }
    out = c;
}

} // namespace eng::ui
