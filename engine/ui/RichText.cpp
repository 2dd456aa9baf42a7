/*
 * Splits UTF-8 into code points and strips colour tags from them. parse runs the whole string
 * through decode, then walks the code points with a stack of open colours, giving each kept
 * character the colour on top. Both work on their arguments and locals alone, so no state carries
 * over between calls.
 */
#include "engine/ui/RichText.h"

#include "engine/resource/Fields.h"

namespace eng::ui {

std::vector<char32_t> RichText::decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a sequence. For C3 A9 extra is 1, and 0x03 shifted left by 6 with 0x29
        // added gives U+00E9.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips the lead byte alone, so the byte that broke the sequence is read again as a
            // possible start.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::vector<RichText::Char> RichText::parse(std::string_view s, bool rich) {
    std::vector<Char> out;
    std::vector<glm::vec4> stack;
    const std::vector<char32_t> cps = decode(s);
    for (size_t i = 0; i < cps.size(); ++i) {
        if (rich && cps[i] == U'<') {
            // The search for '>' gives up 32 places after '<'; the '<' is then kept as text.
            size_t close = i + 1;
            while (close < cps.size() && cps[close] != U'>' && close - i < 32) ++close;
            if (close < cps.size() && cps[close] == U'>') {
                std::string tag;
                for (size_t k = i + 1; k < close; ++k) tag += cps[k] < 0x80 ? static_cast<char>(cps[k]) : '?';
                if (tag.rfind("color=", 0) == 0) {
                    std::string value = tag.substr(6);
                    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                        value = value.substr(1, value.size() - 2);
                    if (auto c = parseHexColor(value)) {
                        stack.push_back(*c);
                        i = close;
                        continue;
                    }
                } else if (tag == "/color") {
                    // A closing tag with no open colour is still swallowed.
                    if (!stack.empty()) stack.pop_back();
                    i = close;
                    continue;
                }
            }
        }
        Char ch{cps[i], std::nullopt};
        if (!stack.empty()) ch.color = stack.back();
        out.push_back(ch);
    }
    return out;
}

} // namespace eng::ui
