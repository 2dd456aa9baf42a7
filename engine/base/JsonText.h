#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

// Deepest nesting of arrays and objects that a file may hold. Writing, copying and comparing a
// JSON value recurse once per level, so a file nested deeper is refused before it is parsed.
inline constexpr size_t kJsonMaxDepth = 256;

// The deepest nesting of arrays and objects in text (brackets inside strings do not count);
// stops counting once past limit.
size_t jsonNestingDepth(std::string_view text, size_t limit = kJsonMaxDepth);

// Parses a file's JSON text. A text that does not parse, or nests deeper than kJsonMaxDepth,
// gives a discarded value; why (when given) then says which.
template <typename J = nlohmann::json>
J parseJsonText(std::string_view text, std::string* why = nullptr) {
    if (jsonNestingDepth(text) > kJsonMaxDepth) {
        if (why) *why = "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels";
        return J(J::value_t::discarded);
    }
    J j = J::parse(text, nullptr, false);
    if (j.is_discarded() && why) *why = "not valid JSON";
    return j;
}

} // namespace eng
