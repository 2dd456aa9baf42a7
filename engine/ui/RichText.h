#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace eng::ui {

// UTF-8 text split into code points, with the colour of <color=#RRGGBB> / <color=#RRGGBBAA>
// ... </color> tags (nested). Tags that are not colour tags stay as text.
class RichText {
public:
    struct Char {
        char32_t codepoint;
        std::optional<glm::vec4> color;  // none: the text's own colour
    };
    static std::vector<Char> parse(std::string_view utf8, bool rich);
    // Code points of UTF-8 (broken sequences become U+FFFD).
    static std::vector<char32_t> decode(std::string_view utf8);
};

} // namespace eng::ui
