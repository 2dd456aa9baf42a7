/*
 * Turns JSON values into colours and into short texts for the log, and words the warnings for
 * fields that cannot be used. Fields::getColor looks up the key with find, hands the value to
 * readColor, and on failure calls wrongKind, which quotes the value through jsonExcerpt. A colour
 * is written to out only after the whole value has passed, so the caller's default survives a bad
 * field.
 */
#include "engine/resource/Fields.h"

namespace eng {
namespace {
// One value without what it holds: a scalar as JSON (a text cut to a little over limit bytes
// first), a list or object as [...] or {...} ([] and {} when empty).
std::string flat(const nlohmann::json& v, size_t limit) {
    if (v.is_array()) return v.empty() ? "[]" : "[...]";
    if (v.is_object()) return v.empty() ? "{}" : "{...}";
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        // The cut may fall inside a UTF-8 character; the replace handler then writes a substitute
        // where dump would otherwise throw.
        const nlohmann::json cut = s.size() > limit ? s.substr(0, limit) : s;
        return cut.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return v.dump();
}
} // namespace

std::string jsonExcerpt(const nlohmann::json& v, size_t limit) {
    std::string seen;
    if (v.is_array() || v.is_object()) {
        seen.push_back(v.is_array() ? '[' : '{');
        bool first = true;
        // Stops once the text is longer than limit, so a huge list costs only a few steps. The
        // closing bracket added after an early stop is lost again in the cut below.
        for (auto it = v.begin(); it != v.end() && seen.size() <= limit; ++it) {
            if (!first) seen += ", ";
            first = false;
            if (v.is_object()) seen += nlohmann::json(it.key().substr(0, limit)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ": ";
            seen += flat(*it, limit);
        }
        seen.push_back(v.is_array() ? ']' : '}');
    } else {
        seen = flat(v, limit);
    }
    if (seen.size() > limit) {
        // With the default limit of 40 the cut starts at 37, leaving room for the dots, and moves
        // back over continuation bytes (10xxxxxx) so that no character is split.
        size_t cut = limit > 3 ? limit - 3 : 0;
        while (cut > 0 && (static_cast<unsigned char>(seen[cut]) & 0xC0) == 0x80) --cut;
        seen = seen.substr(0, cut) + "...";
    }
    return seen;
}


std::optional<glm::vec4> parseHexColor(std::string_view s) {
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    glm::vec4 c(1.f);
    const size_t n = (s.size() - 1) / 2;
    // "#FF8000" has 7 characters, so n is 3: the channels become 1, about 0.502 and 0, and alpha
    // stays 1.
    for (size_t k = 0; k < n; ++k) {
        const int hi = hex(s[1 + 2 * k]), lo = hex(s[2 + 2 * k]);
        if (hi < 0 || lo < 0) return std::nullopt;
        c[static_cast<int>(k)] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return c;
}

bool readColor(const nlohmann::json& v, glm::vec4& out) {
    if (v.is_string()) {
        auto c = parseHexColor(v.get<std::string>());
        if (c) out = *c;
        return c.has_value();
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    glm::vec4 c(1.f);
    for (size_t i = 0; i < v.size(); ++i)
        if (!readValue(v[i], c[static_cast<int>(i)])) return false;
    out = c;
    return true;
}

bool Fields::getColor(const char* key, glm::vec4& out) const {
    const nlohmann::json* v = find(key);
    if (!v) return false;
    if (readColor(*v, out)) return true;
    wrongKind(key, "a colour", *v);
    return false;
}

void Fields::reject(const char* key, std::string_view why) const {
    logWarning("{}: field {} has the wrong kind ({})", m_owner, key, why);
}

void Fields::wrongKind(const char* key, std::string_view expected, const nlohmann::json& found) const {
    const std::string seen = jsonExcerpt(found);
    // kindName gives an empty text for the game's own types, so there is no expected kind to
    // print.
    if (expected.empty()) logWarning("{}: field {} has the wrong kind (found {})", m_owner, key, seen);
    else logWarning("{}: field {} has the wrong kind ({} expected, found {})", m_owner, key, expected, seen);
}

} // namespace eng
