/*
 * FreeType faces are opened and their glyphs rendered on demand into one coverage texture per
 * font. load finds a face through a JSON description and remembers both success and failure by
 * name. glyph renders a character at a pixel size the first time it is asked for, finds room for
 * it with place and stores its measures and texture coordinates. A face has one active size at a
 * time, so metrics and glyph both go through setSize first. When the atlas is full it doubles
 * once, and after that it is emptied and filled anew.
 */
#include "engine/ui/Font.h"

#include "engine/app/Services.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace eng::ui {

namespace {
constexpr int kFirstAtlas = 1024;

FT_Library library() {
    // Started once, on first use; a failure stays null and is logged a single time. It is not
    // closed here, so fonts freed at program end can still release their faces.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            logError("font: FreeType does not start");
            return FT_Library(nullptr);
        }
        return l;
    }();
    return lib;
}

// std::less<> allows lookups by string_view without building a string.
std::map<std::string, std::shared_ptr<Font>, std::less<>>& fontCache() {
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> c;
    return c;
}
std::map<std::string, bool, std::less<>>& failed() {
    static std::map<std::string, bool, std::less<>> f;
    return f;
}
} // namespace

Font::~Font() {
    if (m_face) FT_Done_Face(static_cast<FT_Face>(m_face));
}

std::shared_ptr<Font> Font::fromFile(const std::string& path, int faceIndex) {
    FT_Library lib = library();
    if (!lib) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), faceIndex, &face) != 0) return nullptr;
    std::shared_ptr<Font> f(new Font());
    // From here on the font owns the face, and its destructor closes it.
    f->m_face = face;
    f->m_name = path;
    f->m_path = path;
    f->m_faceIndex = faceIndex;
    // m_path must be set by now, as it goes into the texture's name.
    f->resetAtlas(kFirstAtlas);
    return f;
}

std::shared_ptr<Font> Font::load(std::string_view name) {
    if (auto it = fontCache().find(name); it != fontCache().end()) return it->second;
    // A font that failed is not searched for and logged again until clearCache.
    if (failed().count(name)) return nullptr;
    std::shared_ptr<Font> font;
    const auto path = Paths::resourceFolder() / "Fonts" / (std::string(name) + ".json");
    auto text = readFile(path);
    nlohmann::json desc = text ? parseJsonText(*text) : nlohmann::json();
    if (desc.is_object() && desc.contains("files") && desc["files"].is_array()) {
        std::string family;
        if (auto it = desc.find("face"); it != desc.end() && it->is_string()) family = it->get<std::string>();
        for (const auto& file : desc["files"]) {
            if (!file.is_string()) continue;
            std::filesystem::path p = file.get<std::string>();
            if (p.is_relative()) p = Paths::dataFolder() / p;
            FT_Face probe = nullptr;
            // With face index -1 FreeType only reports how many faces the file holds; the probe
            // has to be released all the same.
            if (!library() || FT_New_Face(library(), p.c_str(), -1, &probe) != 0) continue;
            const long faces = probe->num_faces;
            FT_Done_Face(probe);
            // The first face is used when no family is named or none matches.
            int index = 0;
            for (long i = 0; i < faces && !family.empty(); ++i) {
                FT_Face f = nullptr;
                if (FT_New_Face(library(), p.c_str(), i, &f) != 0) continue;
                const bool match = f->family_name && family == f->family_name;
                FT_Done_Face(f);
                if (match) {
                    index = static_cast<int>(i);
                    break;
                }
            }
            font = fromFile(p.string(), index);
            // The files are alternatives in order of preference: the first that opens is taken.
            if (font) break;
        }
    }
    if (!font) {
        logError("font: {} cannot be loaded ({})", name, path.string());
        failed()[std::string(name)] = true;
        return nullptr;
    }
    // Replaces the file path that fromFile stored as the name.
    font->m_name = std::string(name);
    fontCache()[std::string(name)] = font;
    return font;
}

std::shared_ptr<Font> Font::defaultFont() { return load("Default"); }

void Font::clearCache() {
    // Fonts held elsewhere live on through their shared_ptr; the next load of the same name makes
    // a separate font.
    fontCache().clear();
    failed().clear();
}

bool Font::setSize(int px) {
    if (!m_face) return false;
    // m_currentSize must mirror the face's real size, so any other code that sized the face
    // directly would make this shortcut wrong.
    if (px == m_currentSize) return true;
    if (FT_Set_Pixel_Sizes(static_cast<FT_Face>(m_face), 0, static_cast<FT_UInt>(px)) != 0) return false;
    m_currentSize = px;
    return true;
}

const Font::Metrics& Font::metrics(int px) {
    px = std::max(1, px);
    auto it = m_metrics.find(px);
    if (it != m_metrics.end()) return it->second;
    Metrics m;
    if (setSize(px)) {
        const FT_Size_Metrics& sm = static_cast<FT_Face>(m_face)->size->metrics;
        // FreeType measures in 64ths of a pixel: 1216 means 19 pixels. Its descender is negative
        // below the baseline, and the sign is turned to give a distance, so -320 becomes 5.
        m.ascender = static_cast<float>(sm.ascender) / 64.f;
        m.descender = -static_cast<float>(sm.descender) / 64.f;
        m.height = static_cast<float>(sm.height) / 64.f;
    }
    // Keeps lines from falling on top of each other when the size cannot be set or the face gives
    // no height: 20 pixels get a line height of 24.
    if (m.height <= 0.f) m.height = static_cast<float>(px) * 1.2f;
    return m_metrics.emplace(px, m).first->second;
}

float Font::ascender(int px) { return metrics(px).ascender; }
float Font::descender(int px) { return metrics(px).descender; }
float Font::lineHeight(int px) { return metrics(px).height; }

bool Font::hasGlyph(char32_t cp) const {
    // Index 0 is the face's missing-glyph entry.
    return m_face && FT_Get_Char_Index(static_cast<FT_Face>(m_face), static_cast<FT_ULong>(cp)) != 0;
}

void Font::resetAtlas(int size) {
    m_atlasSize = size;
    m_texture = Texture::coverage(size, size, "FontAtlas:" + m_path);
    m_texture->setFilter(true);
    m_shelfX = m_shelfY = m_shelfH = 0;
    // A white 2x2 block at the corner (whiteUv).
    std::vector<uint8_t>& bytes = m_texture->coverage();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) bytes[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] = 255;
    m_texture->markRowsChanged(0, 2);
    // The white block covers columns 0 and 1, and column 2 stays empty as a gap. The shelf height
    // of 3 keeps the next shelf clear of the block in the same way.
    m_shelfX = 3;
    m_shelfH = 3;
    m_glyphs.clear();
    // Texture coordinates handed out earlier no longer fit the texture; a changed version lets
    // their holders notice.
    ++m_version;
}

// Glyphs are set side by side on shelves as high as their tallest glyph. The extra pixel keeps
// filtered sampling from picking up a neighbour. In a 1024 atlas with the shelf at x = 1000, a
// glyph 30 wide needs 1031 and opens a new shelf. False means there is no room left, or that the
// glyph is larger than the atlas.
bool Font::place(int w, int h, int& x, int& y) {
    const int pad = 1;
    if (w + pad > m_atlasSize || h + pad > m_atlasSize) return false;
    if (m_shelfX + w + pad > m_atlasSize) {
        m_shelfY += m_shelfH;
        m_shelfX = 0;
        m_shelfH = 0;
    }
    if (m_shelfY + h + pad > m_atlasSize) return false;
    x = m_shelfX;
    y = m_shelfY;
    m_shelfX += w + pad;
    m_shelfH = std::max(m_shelfH, h + pad);
    return true;
}

// The returned reference lasts only until a later call grows or empties the atlas, so copy what is
// needed for longer.
const Font::Glyph& Font::glyph(char32_t cp, int px) {
    px = std::clamp(px, 1, 512);
    // The size sits in the upper 32 bits and the code point in the lower, so each size of a
    // character has its own entry.
    const uint64_t key = (static_cast<uint64_t>(px) << 32) | static_cast<uint64_t>(cp);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;
    Glyph g;
    FT_Face face = static_cast<FT_Face>(m_face);
    if (setSize(px) && FT_Load_Char(face, static_cast<FT_ULong>(cp), FT_LOAD_RENDER) == 0) {
        // The slot belongs to the face and the next load overwrites it, so its pixels must be
        // copied before another glyph is loaded.
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        g.advance = static_cast<float>(slot->advance.x) / 64.f;
        g.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
        g.size = {static_cast<float>(w), static_cast<float>(h)};
        // A space has no pixels: it keeps its advance but takes no room in the atlas.
        if (w > 0 && h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            int x = 0, y = 0;
            if (!place(w, h, x, y)) {
                // Full: double once, then start over (texts lay out again and ask anew).
                const int next = m_grown ? m_atlasSize : m_atlasSize * 2;
                if (!m_grown) {
                    const std::shared_ptr<Texture> old = m_texture;
                    const int oldSize = m_atlasSize;
                    // Moved out first, because resetAtlas clears m_glyphs.
                    auto glyphs = std::move(m_glyphs);
                    resetAtlas(next);
                    const std::vector<uint8_t>& from = old->coverage();
                    std::vector<uint8_t>& to = m_texture->coverage();
                    // Copied row by row as the widths differ: row 3 starts at byte 3072 in a 1024
                    // atlas and at 6144 in a 2048 one.
                    for (int row = 0; row < oldSize; ++row)
                        std::copy_n(from.begin() + static_cast<ptrdiff_t>(row) * oldSize, oldSize,
                                    to.begin() + static_cast<ptrdiff_t>(row) * next);
                    m_texture->markRowsChanged(0, oldSize);
                    // The pixels stay where they were while the texture doubles: pixel 512 was at
                    // 512/1024 = 0.5 and is now at 512/2048 = 0.25, so old coordinates are
                    // multiplied by 0.5.
                    const float k = static_cast<float>(oldSize) / static_cast<float>(next);
                    for (auto& [k2, og] : glyphs) {
                        og.uvMin *= k;
                        og.uvMax *= k;
                        m_glyphs.emplace(k2, og);
                    }
                    // Keep packing above the old square.
                    m_shelfX = 0;
                    m_shelfY = oldSize;
                    m_shelfH = 0;
                    m_grown = true;
                } else {
                    resetAtlas(next);
                }
                if (!place(w, h, x, y)) {
                    // Too large even for the renewed atlas: the glyph is stored with its measures
                    // but no pixels, so text keeps its spacing and the glyph is not rendered
                    // again.
                    m_glyphs.emplace(key, g);
                    return m_glyphs[key];
                }
            }
            // Row 0 of the atlas at the bottom, the bitmap's first row at the top.
            std::vector<uint8_t>& bytes = m_texture->coverage();
            // The rows are turned upside down: with y = 40 and h = 10, bitmap row 0 lands in atlas
            // row 49 and row 9 in row 40.
            for (int row = 0; row < h; ++row) {
                // pitch is the distance in bytes between rows and can be larger than w.
                const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
                std::copy_n(src, w, bytes.begin() + static_cast<ptrdiff_t>(y + (h - 1 - row)) * m_atlasSize + x);
            }
            m_texture->markRowsChanged(y, y + h);
            const float s = static_cast<float>(m_atlasSize);
            g.uvMin = glm::vec2(static_cast<float>(x), static_cast<float>(y)) / s;
            g.uvMax = glm::vec2(static_cast<float>(x + w), static_cast<float>(y + h)) / s;
        }
    }
    // A glyph that failed to load is stored too, with its default values, so it is not tried on
    // every request.
    return m_glyphs.emplace(key, g).first->second;
}

// A cautious estimate of how many glyphs of one size fit the grown atlas: each counts as a square
// of px plus one pixel of gap, and only a quarter of the area is used. For 32 pixels that is 2048
// * 2048 / 4 / (33 * 33), which rounds down to 962.
int Font::glyphRoom(int px) {
    const int64_t largest = 2 * kFirstAtlas, cell = std::clamp(px, 1, 512) + 1;
    return static_cast<int>(std::max<int64_t>(1, largest * largest / 4 / (cell * cell)));
}

ENG_SERVICE_RESET(Font, Font::clearCache)

} // namespace eng::ui
