#pragma once
#include "engine/gfx/Image.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Coverage8: one byte a texel, sampled as white with that byte as alpha (glyph atlases).
enum class TextureFormat { RGBA8, RGBA16F, RGBA32F, R32F, Depth24, Depth32F, Depth24Stencil8, R11G11B10F, Depth16, Coverage8 };

// A 2D texture. Pixels given on the CPU are uploaded on first use (and again in a new context);
// render-target storage lives on the GPU only.
class Texture {
public:
    Texture(int width, int height, TextureFormat format, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // (Pass the image moved when it is not needed after: its pixels are taken, not copied.)
    static std::shared_ptr<Texture> fromImage(Image img, std::string name = {});
    // A 2D array of layers textures of one size (GPU storage only; sampled as sampler2DArray).
    static std::shared_ptr<Texture> createArray(int width, int height, int layers, TextureFormat format,
                                                std::string name = {});
    // A Coverage8 texture of zero coverage whose bytes are kept on the CPU (for a new context)
    // and written in place (coverage()); the rows marked changed go up at the next use.
    static std::shared_ptr<Texture> coverage(int width, int height, std::string name = {});
    // An image under the resource folder ("<name>.png"), one shared texture per name; none
    // (and an error, once) when missing or broken.
    static std::shared_ptr<Texture> load(std::string_view name);
    // "white", "black", "grey", "normal" (flat normal): 1x1 textures; none for other names.
    static std::shared_ptr<Texture> builtin(std::string_view name);
    static void clearCache();
    // Forgets the loaded images nothing else holds (a map's lightmaps once it is gone); a later
    // load reads the file again. Returns how many.
    static size_t unloadUnused();
    // What the live textures hold: how many, the bytes of their pixels kept on the CPU (for a
    // new context) and of their GL storage.
    struct Usage {
        size_t count = 0, pixelBytes = 0, storageBytes = 0;
    };
    static Usage usage();

    const std::string& name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    TextureFormat format() const { return m_format; }
    bool isDepth() const {
        return m_format == TextureFormat::Depth24 || m_format == TextureFormat::Depth32F ||
               m_format == TextureFormat::Depth24Stencil8 || m_format == TextureFormat::Depth16;
    }

    void setFilter(bool linear);
    // Mip levels of the storage (1 by default; cut to what the size has); with more than one a
    // linear filter is trilinear. Set before the first use, or the storage is made again.
    void setMipLevels(int levels);
    int mipLevels() const { return m_levels; }
    bool trilinear() const { return m_linear && m_levels > 1; }
    // Fills the levels below the first from it (after drawing into it).
    void generateMips();
    void setRepeat(bool repeat);
    // Depth textures sampled with a comparison (shadow maps).
    void setCompare(bool on);

    // The bytes of a coverage texture, width a row, row 0 at the bottom (empty for others).
    std::vector<uint8_t>& coverage() { return m_coverage; }
    const std::vector<uint8_t>& coverage() const { return m_coverage; }
    // Rows from to (not included) of the coverage bytes were written.
    void markRowsChanged(int from, int to);

    // GL name, made and uploaded as needed; 0 without a context.
    unsigned id();
    // The GL internal format of the storage (image bindings).
    unsigned glInternalFormat() const;
    // Copies all of src into dst with its corner at (x, y) on the GPU (same format kind, and it
    // must fit); false without a context or when it does not fit.
    static bool copyPixels(Texture& src, Texture& dst, int x, int y);
    // RGBA8 contents of a mip level read back from the GPU (tests, captures); of an array,
    // layer 0.
    Image read(int level = 0);
    // Layers of an array texture (0 for a plain one).
    int layers() const { return m_layers; }
    // Copies a plain texture of the same size into a layer of this array on the GPU; false
    // without a context or when sizes or kinds differ.
    bool copyToLayer(Texture& src, int layer);
    // One layer's RGBA8 contents (tests).
    Image readLayer(int layer);

private:
    void create();
    void applyParams();
    void dropStorage();
    std::string m_name;
    int m_width, m_height;
    TextureFormat m_format;
    std::optional<Image> m_pixels;
    std::vector<uint8_t> m_coverage;
    // Coverage rows written since the last upload (none while from >= to).
    int m_changedFrom = 0, m_changedTo = 0;
    bool m_linear = true, m_repeat = false, m_compare = false;
    bool m_dirty = true, m_paramsDirty = true;
    uint64_t m_gen = 0;
    unsigned m_id = 0;
    size_t m_storageBytes = 0;
    int m_layers = 0;
    int m_levels = 1;
};

} // namespace eng
