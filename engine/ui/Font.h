#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {
class Texture;
}

namespace eng::ui {

// A font face (FreeType) and its glyph atlas: glyphs are drawn into the atlas at a pixel size
// the first time they are asked for. A full atlas is doubled once, then cleared and refilled
// (version() moves, so texts lay out again). The atlas is one coverage texture (a byte a texel,
// sampled as white with it as alpha), written in place: the rows of new glyphs go up at its
// next use.
// A font asset is "Fonts/<name>.json" under the resource folder: {"files": [paths], "face":
// "family name"}; the first file that opens is used, with the face of that family name (the
// first face without one). Paths are absolute or relative to the data folder.
class Font {
public:
    struct Glyph {
        glm::vec2 size{0.f};     // bitmap size, pixels
        glm::vec2 bearing{0.f};  // left and top of the bitmap from the pen on the baseline
        float advance = 0.f;
        glm::vec2 uvMin{0.f}, uvMax{0.f};
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // One shared font per name; none (logged once) when no file of it opens.
    static std::shared_ptr<Font> load(std::string_view name);
    // The font "Default".
    static std::shared_ptr<Font> defaultFont();
    // A font from a file directly (face index).
    static std::shared_ptr<Font> fromFile(const std::string& path, int faceIndex = 0);
    static void clearCache();

    const std::string& name() const { return m_name; }
    // The file and face it was read from (for other text drawers, the developer GUI).
    const std::string& filePath() const { return m_path; }
    int faceIndex() const { return m_faceIndex; }
    // The glyph of a code point at a pixel size (drawn into the atlas on first use).
    const Glyph& glyph(char32_t codepoint, int pixelSize);
    bool hasGlyph(char32_t codepoint) const;
    // Line metrics at a pixel size: above and below the baseline (positive) and line distance.
    float ascender(int pixelSize);
    float descender(int pixelSize);
    float lineHeight(int pixelSize);

    // The atlas texture (a new one after the atlas was doubled or cleared).
    std::shared_ptr<Texture> texture() { return m_texture; }
    uint64_t version() const { return m_version; }
    int atlasSize() const { return m_atlasSize; }
    // How many glyphs of a pixel size a quarter of the largest atlas holds: a text that keeps
    // within it never clears the atlas on its own.
    static int glyphRoom(int pixelSize);
    // The middle of an always-white block of the atlas: untextured graphics drawn with it can
    // share a batch with the text.
    glm::vec2 whiteUv() const { return glm::vec2(1.f) / static_cast<float>(m_atlasSize); }
    size_t glyphCount() const { return m_glyphs.size(); }

private:
    Font() = default;
    struct Metrics {
        float ascender = 0, descender = 0, height = 0;
    };
    bool setSize(int pixelSize);
    const Metrics& metrics(int pixelSize);
    bool place(int w, int h, int& x, int& y);
    void resetAtlas(int size);

    std::string m_name;
    std::string m_path;
    int m_faceIndex = 0;
    void* m_face = nullptr;  // FT_Face
    int m_currentSize = 0;
    std::unordered_map<uint64_t, Glyph> m_glyphs;
    std::map<int, Metrics> m_metrics;
    int m_atlasSize = 0;
    int m_shelfX = 0, m_shelfY = 0, m_shelfH = 0;
    bool m_grown = false;
    uint64_t m_version = 1;
    std::shared_ptr<Texture> m_texture;
};

} // namespace eng::ui
