#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <memory>
#include <string>
#include <vector>

namespace eng::ui {

class Font;

// Text drawn from a font's glyph atlas: size in canvas units, colour and alpha, alignment in
// its rectangle, rich-text colour tags, lines broken at '\n' and wrapped at the rectangle's
// width (at spaces, or between any two characters of a word without spaces, where closing
// punctuation never starts a line nor opening punctuation ends one). Glyphs are
// drawn at the canvas's pixel size, so scaling the object does not blur or re-draw them.
// Template fields: "text", "font" (default "Default"), "fontSize", "alignment" ("UpperLeft",
// "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
// "LowerCenter", "LowerRight"), "richText", "wrap", "lineSpacing", "outlineColor",
// "outlineWidth", "shadowColor", "shadowOffset" ([x, y]).
class Text : public Graphic {
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    // Keeps the text legible on any background: an outline of outlineWidth canvas units all
    // round the glyphs and a drop shadow moved by shadowOffset, drawn behind them in their own
    // colours (their alpha times the text's). Both are whole pixels, at least one; a width of 0
    // or an offset of (0, 0) draws none.
    glm::vec4 outlineColor{0.f, 0.f, 0.f, 1.f};
    float outlineWidth = 0.f;
    glm::vec4 shadowColor{0.f, 0.f, 0.f, 0.5f};
    glm::vec2 shadowOffset{0.f};
    // Takes the look of another text: font, size, alignment, outline and shadow.
    void copyStyle(const Text& from);

    const std::string& text() const { return m_text; }
    void setText(std::string s);
    int fontSize() const { return m_fontSize; }
    void setFontSize(int s);
    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment a);
    bool richText() const { return m_rich; }
    void setRichText(bool on);
    bool wrap() const { return m_wrap; }
    void setWrap(bool on);
    float lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(float s);
    const std::shared_ptr<Font>& font() const { return m_font; }
    void setFont(std::shared_ptr<Font> f);

    // Width of the widest line without wrapping, and the height of the wrapped lines, in
    // canvas units.
    float preferredWidth();
    float preferredHeight();
    // Lines after wrapping at the current width.
    int lineCount();
    // The characters of each of those lines.
    std::vector<std::u32string> wrappedLines();

    Texture* mainTexture() const override;
    void prepare() override { layout(); }
    std::optional<glm::vec2> whiteUv() const override;
    void populate(UiGeometry& out, const glm::mat3& toScreen) override;
    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

private:
    struct Placed {
        glm::vec2 min, max;  // local units
        glm::vec2 uvMin, uvMax;
        std::optional<glm::vec4> color;
    };
    struct Line {
        size_t begin = 0, end = 0;  // in m_chars
        float width = 0.f;
    };
    int pixelSize() const;
    float unitsPerPixel(int px) const;
    void ensureChars();
    // Breaks m_chars into lines no wider than maxWidth (none: no wrapping).
    std::vector<Line> breakLines(float maxWidth, int px);
    void layout();

    std::string m_text;
    int m_fontSize = 14;
    Alignment m_alignment = Alignment::UpperLeft;
    bool m_rich = true;
    bool m_wrap = true;
    float m_lineSpacing = 1.f;
    std::shared_ptr<Font> m_font;

    bool m_charsDirty = true;
    std::vector<RichText::Char> m_chars;
    // Layout cache and what it was made for.
    std::vector<Placed> m_placed;
    bool m_layoutDirty = true;
    glm::vec2 m_layoutMin{0.f}, m_layoutMax{0.f};
    int m_layoutPx = 0;
    uint64_t m_layoutFontVersion = 0;
};

} // namespace eng::ui
