/*
 * Keeps texture data on the CPU and makes, fills and configures the matching GL texture only when
 * id() is called. The filter, repeat and compare setters and markRowsChanged just record what is
 * stale; id() then makes the storage if the device generation changed, uploads pixels or changed
 * coverage rows, and applies the parameters, in that order. Copies, readback and mip generation go
 * through id(), so they see pending changes. After a generation change the CPU data is uploaded
 * again, but contents drawn on the GPU are not restored. Named textures are shared through one
 * cache, and running totals follow every live texture.
 */
#include "engine/gfx/Texture.h"

#include "engine/app/Services.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/ResourceCache.h"
#include "engine/resource/Resources.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <unordered_map>

namespace eng {
namespace {
struct TextureCache {
    ResourceCache<Texture> loaded;
    // Held apart from the loaded images, so clearCache and unloadUnused leave these alive.
    std::unordered_map<std::string, std::shared_ptr<Texture>> builtins;
};
TextureCache& textureCache() {
    // Never deleted, so the cache runs no texture destructors during static destruction, when the
    // GL context may be gone.
    static TextureCache& c = *new TextureCache;
    return c;
}

GLenum internalFormat(TextureFormat f) {
    switch (f) {
    case TextureFormat::RGBA8: return GL_RGBA8;
    case TextureFormat::RGBA16F: return GL_RGBA16F;
    case TextureFormat::RGBA32F: return GL_RGBA32F;
    case TextureFormat::R32F: return GL_R32F;
    case TextureFormat::Depth24: return GL_DEPTH_COMPONENT24;
    case TextureFormat::Depth32F: return GL_DEPTH_COMPONENT32F;
    case TextureFormat::Depth24Stencil8: return GL_DEPTH24_STENCIL8;
    case TextureFormat::R11G11B10F: return GL_R11F_G11F_B10F;
    case TextureFormat::Depth16: return GL_DEPTH_COMPONENT16;
    case TextureFormat::Coverage8: return GL_R8;
    }
    return GL_RGBA8;
}

size_t texelBytes(TextureFormat f) {
    switch (f) {
    case TextureFormat::RGBA16F: return 8;
    case TextureFormat::RGBA32F: return 16;
    case TextureFormat::Depth16: return 2;
    case TextureFormat::Coverage8: return 1;
    default: return 4;
    }
}

Texture::Usage& liveUsage() {
    static Texture::Usage u;
    return u;
}
} // namespace

// Makes no GL call, so a texture can be built before a context exists. Sizes below 1 become 1,
// which keeps the storage calls and the mip arithmetic valid.
Texture::Texture(int width, int height, TextureFormat format, std::string name)
    : m_name(std::move(name)), m_width(std::max(1, width)), m_height(std::max(1, height)), m_format(format) {
    ++liveUsage().count;
}

Texture::~Texture() {
    dropStorage();
    --liveUsage().count;
    // The totals were raised by these same sizes, so the pixel and coverage buffers must not be
    // resized during the texture's life or the unsigned counts drift.
    if (m_pixels) liveUsage().pixelBytes -= m_pixels->pixels().size() * 4;
    liveUsage().pixelBytes -= m_coverage.size();
}

Texture::Usage Texture::usage() { return liveUsage(); }

void Texture::dropStorage() {
    // A GL name means something only in the context that made it; deleting it in another could hit
    // an unrelated texture. The byte count is taken back either way.
    if (Device::owns(m_gen)) glDeleteTextures(1, &m_id);
    liveUsage().storageBytes -= m_storageBytes;
    m_storageBytes = 0;
}

std::shared_ptr<Texture> Texture::fromImage(Image img, std::string name) {
    if (img.empty()) return nullptr;
    auto t = std::make_shared<Texture>(img.width(), img.height(), TextureFormat::RGBA8, std::move(name));
    t->m_pixels = std::move(img);
    // Four bytes a pixel, so a 64x64 image adds 16384.
    liveUsage().pixelBytes += t->m_pixels->pixels().size() * 4;
    return t;
}

std::shared_ptr<Texture> Texture::coverage(int width, int height, std::string name) {
    auto t = std::make_shared<Texture>(width, height, TextureFormat::Coverage8, std::move(name));
    // Uses the clamped members, not the arguments, so the buffer matches the storage even for a
    // zero size. Nothing is marked changed here because create() marks every row.
    t->m_coverage.assign(static_cast<size_t>(t->m_width) * static_cast<size_t>(t->m_height), 0);
    liveUsage().pixelBytes += t->m_coverage.size();
    return t;
}

void Texture::markRowsChanged(int from, int to) {
    from = std::clamp(from, 0, m_height);
    to = std::clamp(to, 0, m_height);
    if (from >= to) return;
    // An empty range is replaced, otherwise the two are merged into one span. Rows 0 to 4 followed
    // by 10 to 12 give 0 to 12, so the untouched rows between are uploaded too, in a single call.
    if (m_changedFrom >= m_changedTo) {
        m_changedFrom = from;
        m_changedTo = to;
    } else {
        m_changedFrom = std::min(m_changedFrom, from);
        m_changedTo = std::max(m_changedTo, to);
    }
}

std::shared_ptr<Texture> Texture::load(std::string_view name) {
    auto& c = textureCache();
    std::string key(name);
    bool failed = false;
    if (auto t = c.loaded.find(key, failed)) return t;
    // A name that failed before returns at once, without searching the disk or logging again.
    if (failed) return nullptr;
    auto path = Resources::locate(name, {".png", ".jpg", ".tga", ".bmp"});
    std::optional<std::string> bytes = path ? readFile(*path) : std::nullopt;
    // Stays the reason when no file was read; a failed decode can put its own there.
    std::string why = "not found";
    std::optional<Image> img = bytes ? Image::decode(*bytes, &why) : std::nullopt;
    if (!img) {
        logError("texture {} could not be loaded: {}", name, why);
        c.loaded.fail(key);
        return nullptr;
    }
    auto t = fromImage(std::move(*img), key);
    // A new texture clamps at its edges; loaded images are set to tile instead.
    t->setRepeat(true);
    c.loaded.put(key, t);
    return t;
}

std::shared_ptr<Texture> Texture::builtin(std::string_view name) {
    auto& c = textureCache();
    std::string key(name);
    if (auto it = c.builtins.find(key); it != c.builtins.end()) return it->second;
    // The "normal" texel 128, 128, 255 unpacks by c * 2 - 1 to about (0.004, 0.004, 1), a normal
    // along z.
    glm::u8vec4 px;
    if (name == "white") px = {255, 255, 255, 255};
    else if (name == "black") px = {0, 0, 0, 255};
    else if (name == "grey") px = {128, 128, 128, 255};
    else if (name == "normal") px = {128, 128, 255, 255};
    else return nullptr;
    auto t = fromImage(Image(1, 1, px), key);
    t->setFilter(false);
    c.builtins[key] = t;
    return t;
}

void Texture::clearCache() { textureCache().loaded.clear(); }

size_t Texture::unloadUnused() { return textureCache().loaded.dropUnused(); }

// Like the two setters below, only flags the change, so it needs no context; applyParams sends it
// at the next id().
void Texture::setFilter(bool linear) {
    if (m_linear == linear) return;
    m_linear = linear;
    m_paramsDirty = true;
}
void Texture::setRepeat(bool repeat) {
    if (m_repeat == repeat) return;
    m_repeat = repeat;
    m_paramsDirty = true;
}
void Texture::setCompare(bool on) {
    if (m_compare == on) return;
    m_compare = on;
    m_paramsDirty = true;
}

void Texture::create() {
    // Must run before m_gen changes, since it uses the old generation to decide whether the old
    // name can be deleted.
    dropStorage();
    m_gen = Device::generation();
    // Each level halves both sides, down to 1. An RGBA8 texture of 4x2 with 3 levels has 8 + 2 + 1
    // texels, so 44 bytes, times the layers of an array.
    for (int level = 0; level < m_levels; ++level)
        m_storageBytes += static_cast<size_t>(std::max(1, m_width >> level)) * static_cast<size_t>(std::max(1, m_height >> level)) *
                          static_cast<size_t>(std::max(1, m_layers)) * texelBytes(m_format);
    liveUsage().storageBytes += m_storageBytes;
    if (m_layers > 0) {
        glCreateTextures(GL_TEXTURE_2D_ARRAY, 1, &m_id);
        glTextureStorage3D(m_id, m_levels, internalFormat(m_format), m_width, m_height, m_layers);
    } else {
        glCreateTextures(GL_TEXTURE_2D, 1, &m_id);
        glTextureStorage2D(m_id, m_levels, internalFormat(m_format), m_width, m_height);
    }
    // New storage has undefined contents and default parameters, so everything held on the CPU is
    // flagged to be sent again; id() does that right after this returns.
    m_dirty = m_pixels.has_value();
    if (!m_coverage.empty()) m_changedFrom = 0, m_changedTo = m_height;
    m_paramsDirty = true;
}

void Texture::setMipLevels(int levels) {
    // Counts the levels down to 1x1 by the longer side: 256x64 has 9, from 256 to 1.
    int most = 1;
    while ((std::max(m_width, m_height) >> most) > 0) ++most;
    levels = std::clamp(levels, 1, most);
    if (levels == m_levels) return;
    m_levels = levels;
    // The storage is made again at the next use.
    dropStorage();
    m_id = 0;
    m_gen = 0;
    m_paramsDirty = true;
}

void Texture::generateMips() {
    if (m_levels <= 1) return;
    // id() uploads pending pixels to level 0 first, so the smaller levels are made from current
    // data.
    if (const unsigned t = id()) glGenerateTextureMipmap(t);
}

void Texture::applyParams() {
    GLint filter = m_linear ? GL_LINEAR : GL_NEAREST;
    // The mipmap filters are chosen only when there are levels to pick from; magnification never
    // uses them.
    GLint minFilter = m_levels > 1 ? (m_linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : filter;
    glTextureParameteri(m_id, GL_TEXTURE_MIN_FILTER, minFilter);
    glTextureParameteri(m_id, GL_TEXTURE_MAG_FILTER, filter);
    GLint wrap = m_repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Comparison overrides the repeat setting: a lookup outside the map reads the border depth 1,
    // which any reference up to 1 passes under GL_LEQUAL.
    if (isDepth() && m_compare) {
        wrap = GL_CLAMP_TO_BORDER;
        const float white[4] = {1.f, 1.f, 1.f, 1.f};  // outside the map: lit
        glTextureParameterfv(m_id, GL_TEXTURE_BORDER_COLOR, white);
    }
    glTextureParameteri(m_id, GL_TEXTURE_WRAP_S, wrap);
    glTextureParameteri(m_id, GL_TEXTURE_WRAP_T, wrap);
    if (isDepth()) {
        glTextureParameteri(m_id, GL_TEXTURE_COMPARE_MODE, m_compare ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
        glTextureParameteri(m_id, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    if (m_format == TextureFormat::Coverage8) {
        // The single stored channel is routed to alpha, so a byte of 128 samples as about (1, 1,
        // 1, 0.5).
        const GLint whiteWithAlpha[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTextureParameteriv(m_id, GL_TEXTURE_SWIZZLE_RGBA, whiteWithAlpha);
    }
    m_paramsDirty = false;
}

// Callers should ask for the name at each use instead of keeping it, because a new context or
// level count changes it and pending changes are sent only here.
unsigned Texture::id() {
    if (!Device::ready()) return 0;
    if (m_gen != Device::generation()) create();
    if (m_dirty && m_pixels) {
        // Fills level 0 only; generateMips makes the others.
        glTextureSubImage2D(m_id, 0, 0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels->pixels().data());
        m_dirty = false;
    }
    if (m_changedFrom < m_changedTo) {
        // Coverage rows are tightly packed. With the default alignment of 4, a width of 5 would be
        // read as 8 bytes a row and skew the image, so the default is put back only afterwards.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTextureSubImage2D(m_id, 0, 0, m_changedFrom, m_width, m_changedTo - m_changedFrom, GL_RED, GL_UNSIGNED_BYTE,
                            m_coverage.data() + static_cast<size_t>(m_changedFrom) * static_cast<size_t>(m_width));
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        m_changedFrom = m_changedTo = 0;
    }
    if (m_paramsDirty) applyParams();
    return m_id;
}

Image Texture::read(int level) {
    // An out-of-range level is cut to the nearest existing one.
    level = std::clamp(level, 0, m_levels - 1);
    Image img(std::max(1, m_width >> level), std::max(1, m_height >> level));
    unsigned tex = id();
    // Without a context, or for depth, the image has the right size but nothing is read into it.
    if (!tex || isDepth()) return img;
    if (m_format == TextureFormat::Coverage8) {
        // As it is sampled: white, the coverage as alpha.
        std::vector<uint8_t> bytes(img.pixels().size());
        // Readback ignores the sampling swizzle, so the red bytes are fetched unpadded and
        // expanded to white with alpha by hand.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTextureImage(tex, level, GL_RED, GL_UNSIGNED_BYTE, static_cast<GLsizei>(bytes.size()), bytes.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        for (size_t i = 0; i < bytes.size(); ++i) img.pixels()[i] = glm::u8vec4(255, 255, 255, bytes[i]);
        return img;
    }
    glGetTextureImage(tex, level, GL_RGBA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(img.pixels().size() * 4),
                      img.pixels().data());
    return img;
}

std::shared_ptr<Texture> Texture::createArray(int width, int height, int layers, TextureFormat format, std::string name) {
    auto t = std::make_shared<Texture>(width, height, format, std::move(name));
    t->m_layers = std::max(1, layers);
    return t;
}

bool Texture::copyToLayer(Texture& src, int layer) {
    // The copy does not scale, so sizes must match exactly, and the source must be a plain texture
    // because it is addressed as GL_TEXTURE_2D.
    if (m_layers <= 0 || src.m_layers > 0 || layer < 0 || layer >= m_layers || src.m_width != m_width ||
        src.m_height != m_height)
        return false;
    const unsigned from = src.id(), to = id();
    if (!from || !to) return false;
    glCopyImageSubData(from, GL_TEXTURE_2D, 0, 0, 0, 0, to, GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, m_width, m_height, 1);
    return true;
}

Image Texture::readLayer(int layer) {
    Image img(m_width, m_height);
    if (m_layers <= 0) return read();
    unsigned tex = id();
    if (!tex || layer < 0 || layer >= m_layers) return img;
    // The layer is the z offset and the depth is 1, so just that layer is written into the image.
    glGetTextureSubImage(tex, 0, 0, 0, layer, m_width, m_height, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                         static_cast<GLsizei>(img.pixels().size() * 4), img.pixels().data());
    return img;
}

ENG_SERVICE_RESET(Texture, Texture::clearCache)

unsigned Texture::glInternalFormat() const { return internalFormat(m_format); }

bool Texture::copyPixels(Texture& src, Texture& dst, int x, int y) {
    // The source must lie wholly inside: 64 wide into 256 wide allows x from 0 to 192.
    if (x < 0 || y < 0 || x + src.width() > dst.width() || y + src.height() > dst.height()) return false;
    const unsigned s = src.id(), d = dst.id();
    if (!s || !d) return false;
    // Both ends are addressed as plain 2D textures, level 0 to level 0.
    glCopyImageSubData(s, GL_TEXTURE_2D, 0, 0, 0, 0, d, GL_TEXTURE_2D, 0, x, y, 0, src.width(), src.height(), 1);
    return true;
}

} // namespace eng
