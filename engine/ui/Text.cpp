/*
 * Turns a string into textured glyph quads, doing as little as possible again on each draw.
 * Setters only raise flags: ensureChars re-parses the string when its characters are stale,
 * breakLines measures and cuts them into lines, and layout places the glyphs in m_placed. populate
 * calls layout first, then emits the placed glyphs with their shadow and outline. Glyph metrics
 * come in font pixels and are multiplied by unitsPerPixel to give canvas units.
 */
#include "engine/ui/Text.h"

#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng::ui {

ENG_REGISTER_COMPONENT(Text, "Text");

namespace {
bool breaksAnywhere(char32_t c) {
    // CJK ideographs, kana, hangul and full-width forms wrap between any two characters.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Closing punctuation never starts a line, opening punctuation never ends one.
bool closesLine(char32_t c) {
    switch (c) {
    case U'，': case U'。': case U'、': case U'；': case U'：': case U'！': case U'？': case U'）': case U'」':
    case U'』': case U'】': case U'》': case U'〉': case U'”': case U'’': case U'…': case U'．': case U'〕':
    case U'］': case U'｝': case U'〗': case U'ー': case U'・': case U'!': case U'?': case U',': case U'.':
    case U';': case U':': case U')': case U']': case U'}':
        return true;
    default:
        return false;
    }
}
bool opensLine(char32_t c) {
    switch (c) {
    case U'（': case U'「': case U'『': case U'【': case U'《': case U'〈': case U'“': case U'‘': case U'〔':
    case U'［': case U'｛': case U'〖':
        return true;
    default:
        return false;
    }
}
} // namespace

void Text::setText(std::string s) {
    if (s == m_text) return;
    m_text = std::move(s);
    // The layout flag is not needed here: ensureChars raises it after parsing again.
    m_charsDirty = true;
}
void Text::setFontSize(int s) {
    // A size of 0 would make unitsPerPixel 0, and layout divides by it when rounding to whole
    // pixels.
    s = std::max(1, s);
    if (s == m_fontSize) return;
    m_fontSize = s;
    m_layoutDirty = true;
}
void Text::setAlignment(Alignment a) {
    m_alignment = a;
    m_layoutDirty = true;
}
void Text::setRichText(bool on) {
    if (on == m_rich) return;
    m_rich = on;
    m_charsDirty = true;
}
void Text::setWrap(bool on) {
    m_wrap = on;
    m_layoutDirty = true;
}
void Text::setLineSpacing(float s) {
    m_lineSpacing = std::isfinite(s) ? s : 1.f;
    m_layoutDirty = true;
}
void Text::setFont(std::shared_ptr<Font> f) {
    // A null font is allowed: ensureChars puts the default one in its place at the next use.
    m_font = std::move(f);
    m_layoutDirty = true;
}

int Text::pixelSize() const {
    const Canvas* c = object() ? object()->getComponentInParent<Canvas>() : nullptr;
    const float scale = c ? c->scaleFactor() : 1.f;
    // Font size 14 at a canvas scale of 1.5 is drawn at 21 pixels. Above the limit of 512 the
    // glyphs are stretched instead, as unitsPerPixel divides by the clamped size: 400 at scale 2
    // gives 400 / 512 units per pixel.
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(m_fontSize) * scale)), 1, 512);
}

float Text::unitsPerPixel(int px) const { return static_cast<float>(m_fontSize) / static_cast<float>(px); }

// Must run before m_chars or m_font is used by the measuring and layout methods.
void Text::ensureChars() {
    if (!m_font) m_font = Font::defaultFont();
    if (!m_charsDirty) return;
    m_chars = RichText::parse(m_text, m_rich);
    m_charsDirty = false;
    m_layoutDirty = true;
}

// Greedy: characters are added to cur until one would overflow, then the line is cut at the last
// break seen. With advances of 10 and a maxWidth of 50, "abc def" overflows at 'e' (50 + 10); the
// line ends at the space with width 30, and the next one starts at 'd' with width 10 before 'e' is
// added.
std::vector<Text::Line> Text::breakLines(float maxWidth, int px) {
    std::vector<Line> lines;
    if (!m_font) return lines;
    const float k = unitsPerPixel(px);
    Line cur;
    size_t lastBreak = SIZE_MAX;  // index after which the line may break
    float widthAtBreak = 0.f;
    for (size_t i = 0; i < m_chars.size(); ++i) {
        const char32_t c = m_chars[i].codepoint;
        if (c == U'\n') {
            // The newline belongs to neither line, so text ending in one yields a final empty
            // line.
            cur.end = i;
            lines.push_back(cur);
            cur = Line{i + 1, i + 1, 0.f};
            lastBreak = SIZE_MAX;
            continue;
        }
        const float adv = m_font->glyph(c, px).advance * k;
        // A line may end before a wide character (the one that overflows too).
        if (breaksAnywhere(c) && i > cur.begin && !closesLine(c) && !opensLine(m_chars[i - 1].codepoint)) {
            lastBreak = i;
            widthAtBreak = cur.width;
        }
        // With nowhere to break before it, a closing mark hangs past the edge rather than
        // opening the next line.
        const bool mustHang = closesLine(c) && (lastBreak == SIZE_MAX || lastBreak < cur.begin);
        // The i > cur.begin test leaves at least one character on every wrapped line, so a box
        // narrower than a glyph still makes progress. Spaces never trigger a cut; they may run
        // past the edge.
        if (maxWidth > 0.f && cur.width + adv > maxWidth && i > cur.begin && c != U' ' && !mustHang) {
            if (lastBreak != SIZE_MAX && lastBreak >= cur.begin) {
                // Back to the last break; a space there is dropped.
                Line done{cur.begin, lastBreak, widthAtBreak};
                lines.push_back(done);
                size_t next = lastBreak;
                if (next < m_chars.size() && m_chars[next].codepoint == U' ') ++next;
                float w = 0.f;
                // Characters between the break and i were already counted on the old line and now
                // open the new one, so their width is measured again.
                for (size_t j = next; j < i; ++j) w += m_font->glyph(m_chars[j].codepoint, px).advance * k;
                cur = Line{next, next, w};
            } else {
                cur.end = i;
                lines.push_back(cur);
                cur = Line{i, i, 0.f};
            }
            lastBreak = SIZE_MAX;
        }
        if (c == U' ') {
            // Recorded before the space's own advance is added, so widthAtBreak leaves it out.
            lastBreak = i;
            widthAtBreak = cur.width;
        }
        cur.width += adv;
        cur.end = i + 1;
    }
    cur.end = m_chars.size() > cur.begin ? std::max(cur.end, cur.begin) : cur.begin;
    if (cur.end < cur.begin) cur.end = cur.begin;
    // Pushed even when empty: with a font there is at least one line, which layout relies on when
    // it subtracts 1 from the count.
    lines.push_back(cur);
    // A line's end is exclusive; recompute widths of lines cut by the loop above.
    for (Line& l : lines) {
        float w = 0.f;
        for (size_t j = l.begin; j < l.end && j < m_chars.size(); ++j)
            if (m_chars[j].codepoint != U'\n') w += m_font->glyph(m_chars[j].codepoint, px).advance * k;
        l.width = w;
    }
    return lines;
}

float Text::preferredWidth() {
    ensureChars();
    if (!m_font) return 0.f;
    float w = 0.f;
    // A maxWidth of 0 turns wrapping off, leaving only the breaks at newlines.
    for (const Line& l : breakLines(0.f, pixelSize())) w = std::max(w, l.width);
    return w;
}

int Text::lineCount() {
    ensureChars();
    if (!m_font) return 0;
    RectTransform* rt = rectTransform();
    const float maxW = m_wrap && rt ? rt->rect().size().x : 0.f;
    return static_cast<int>(breakLines(maxW, pixelSize()).size());
}

std::vector<std::u32string> Text::wrappedLines() {
    ensureChars();
    std::vector<std::u32string> out;
    if (!m_font) return out;
    RectTransform* rt = rectTransform();
    const float maxW = m_wrap && rt ? rt->rect().size().x : 0.f;
    for (const Line& l : breakLines(maxW, pixelSize())) {
        std::u32string line;
        for (size_t j = l.begin; j < l.end && j < m_chars.size(); ++j) line += m_chars[j].codepoint;
        out.push_back(std::move(line));
    }
    return out;
}

float Text::preferredHeight() {
    ensureChars();
    if (!m_font) return 0.f;
    const int px = pixelSize();
    // Counts a full line height for every line, while layout's block takes its first line as
    // ascender plus descender.
    const float lh = m_font->lineHeight(px) * unitsPerPixel(px) * m_lineSpacing;
    return static_cast<float>(lineCount()) * lh;
}

void Text::layout() {
    ensureChars();
    RectTransform* rt = rectTransform();
    if (!m_font || !rt) {
        m_placed.clear();
        return;
    }
    const RectTransform::Rect r = rt->rect();
    const int px = pixelSize();
    // The pixel size and rectangle can change without any setter here being called, so they are
    // compared with those of the last layout. A new font version also forces a fresh one, since
    // the stored atlas coordinates may no longer hold.
    if (!m_layoutDirty && m_layoutPx == px && m_layoutMin == r.min && m_layoutMax == r.max &&
        m_layoutFontVersion == m_font->version())
        return;
    // Glyphs drawn now may grow or reset the atlas: lay out until the version holds.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const uint64_t before = m_font->version();
        m_placed.clear();
        const float k = unitsPerPixel(px);
        const std::vector<Line> lines = breakLines(m_wrap ? r.size().x : 0.f, px);
        const float lh = m_font->lineHeight(px) * k * m_lineSpacing;
        const float asc = m_font->ascender(px) * k;
        const float desc = m_font->descender(px) * k;
        const float total = static_cast<float>(lines.size() - 1) * lh + asc + desc;
        const int a = static_cast<int>(m_alignment);
        // The enum runs row by row, three to a row: MiddleRight is 5, so h is 2 and v is 1.
        const int h = a % 3, v = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
        // y grows upwards, so the block hangs down from top and each further line lowers the
        // baseline.
        float top = v == 0 ? r.max.y : v == 1 ? r.center().y + total * 0.5f : r.min.y + total;
        float baseline = top - asc;
        for (const Line& l : lines) {
            float x = h == 0 ? r.min.x : h == 1 ? r.center().x - l.width * 0.5f : r.max.x - l.width;
            // Whole pixels keep glyphs sharp.
            x = std::round(x / k) * k;
            // Only this copy is rounded; baseline keeps its fraction, so rounding errors do not
            // add up over many lines.
            const float base = std::round(baseline / k) * k;
            for (size_t j = l.begin; j < l.end && j < m_chars.size(); ++j) {
                const Font::Glyph g = m_font->glyph(m_chars[j].codepoint, px);
                // Glyphs without a picture, such as a space, get no quad but still move x on.
                if (g.size.x > 0.f && g.size.y > 0.f) {
                    Placed p;
                    // bearing.y reaches from the baseline up to the glyph's top: a bearing of 10
                    // and a height of 12 put the bottom 2 pixels below the baseline.
                    p.min = {x + g.bearing.x * k, base + (g.bearing.y - g.size.y) * k};
                    p.max = p.min + g.size * k;
                    p.uvMin = g.uvMin;
                    p.uvMax = g.uvMax;
                    p.color = m_chars[j].color;
                    m_placed.push_back(p);
                }
                x += g.advance * k;
            }
            baseline -= lh;
        }
        if (m_font->version() == before) break;
    }
    m_layoutDirty = false;
    m_layoutPx = px;
    m_layoutMin = r.min;
    m_layoutMax = r.max;
    m_layoutFontVersion = m_font->version();
}

std::optional<glm::vec2> Text::whiteUv() const {
    if (!m_font) return std::nullopt;
    return m_font->whiteUv();
}

Texture* Text::mainTexture() const { return m_font ? m_font->texture().get() : nullptr; }

void Text::populate(UiGeometry& out, const glm::mat3& m) {
    layout();
    // m_layoutPx is still 0 if no layout has been completed, and dividing by it must be avoided.
    const float k = m_layoutPx > 0 ? unitsPerPixel(m_layoutPx) : 1.f;
    // Whole pixels keep the copies as sharp as the glyphs.
    auto pixels = [k](float units) {
        if (!std::isfinite(units) || units == 0.f) return 0.f;
        // At 0.5 units per pixel, an offset of 0.3 units is 0.6 pixels, which rounds to 1 and
        // comes back as 0.5 units; copysign restores the direction.
        const float px = std::max(1.f, std::round(std::abs(units) / k));
        return std::copysign(px * k, units);
    };
    auto copies = [&](glm::vec2 offset, const glm::vec4& look) {
        for (const Placed& p : m_placed) {
            // Tag colours lend only their alpha here, so a faded word has an equally faded shadow
            // and outline.
            const float a = (p.color ? p.color->a : 1.f) * color.a * look.a;
            out.rect(m, p.min + offset, p.max + offset, p.uvMin, p.uvMax, glm::vec4(glm::vec3(look), a));
        }
    };
    const glm::vec2 shadow(pixels(shadowOffset.x), pixels(shadowOffset.y));
    // Later quads cover earlier ones, hence the order: shadow, outline, then the glyphs
    // themselves.
    if (shadowColor.a > 0.f && shadow != glm::vec2(0.f)) copies(shadow, shadowColor);
    if (const float w = pixels(outlineWidth); outlineColor.a > 0.f && w > 0.f) {
        static constexpr glm::vec2 kRound[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
        // Eight shifted copies, four straight and four diagonal, together make the outline.
        for (const glm::vec2& d : kRound) copies(d * w, outlineColor);
    }
    for (const Placed& p : m_placed) {
        glm::vec4 c = color;
        // A tag replaces the text's red, green and blue, but the alphas multiply: a tag alpha of
        // 0.5 in a text of alpha 0.5 gives 0.25.
        if (p.color) c = glm::vec4(glm::vec3(*p.color), p.color->a * color.a);
        out.rect(m, p.min, p.max, p.uvMin, p.uvMax, c);
    }
}

// The text's own colour, wrapping, rich-text switch and line spacing are left alone. Outline and
// shadow need no new layout, as populate reads them on every call.
void Text::copyStyle(const Text& from) {
    setFont(from.font());
    setFontSize(from.fontSize());
    setAlignment(from.alignment());
    outlineColor = from.outlineColor;
    outlineWidth = from.outlineWidth;
    shadowColor = from.shadowColor;
    shadowOffset = from.shadowOffset;
}

void Text::load(const nlohmann::json& f, TemplateContext& ctx) {
    const Fields fields(f, ctx.name);
    Graphic::load(f, ctx);
    std::string s = m_text;
    fields.get("text", s);
    setText(s);
    std::string font;
    fields.get("font", font);
    if (!font.empty()) m_font = Font::load(font);
    int size = m_fontSize;
    fields.get("fontSize", size);
    setFontSize(size);
    std::string al;
    fields.get("alignment", al);
    // The order must match the Alignment enum, because the index is cast to it. An unknown name
    // leaves the alignment as it was.
    static constexpr std::array<const char*, 9> names{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                                      "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    for (size_t i = 0; i < names.size(); ++i)
        if (al == names[i]) m_alignment = static_cast<Alignment>(i);
    fields.get("richText", m_rich);
    fields.get("wrap", m_wrap);
    fields.get("lineSpacing", m_lineSpacing);
    fields.getColor("outlineColor", outlineColor);
    fields.get("outlineWidth", outlineWidth);
    fields.getColor("shadowColor", shadowColor);
    fields.get("shadowOffset", shadowOffset);
    // Several members above are written without their setters; this one flag covers them, since
    // ensureChars then marks the layout stale as well.
    m_charsDirty = true;
}

} // namespace eng::ui
