#pragma once
#include "engine/gfx/Texture.h"

#include <memory>
#include <optional>
#include <string>

namespace eng {

// A framebuffer with a colour texture, a depth texture, or both.
class RenderTarget {
public:
    RenderTarget(int width, int height, std::optional<TextureFormat> color = TextureFormat::RGBA8,
                 std::optional<TextureFormat> depth = TextureFormat::Depth24Stencil8, std::string name = {});
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    const std::string& name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::shared_ptr<Texture>& colorTexture() const { return m_color; }
    const std::shared_ptr<Texture>& depthTexture() const { return m_depth; }
    std::optional<TextureFormat> colorFormat() const;
    bool hasDepth() const { return m_depth != nullptr; }

    // Binds it for drawing with a viewport of its size; false without a context.
    bool bind();
    unsigned fbo();
    // The colour contents (RGBA8).
    Image read();

    // Copies src's depth into dst's, scaled to dst's size (nearest texel): a copy of the storage,
    // nothing is shaded. False when either has no depth or their depth formats differ.
    static bool copyDepth(RenderTarget& src, RenderTarget& dst);

    // A pooled target of that size and kind: reused when a released one matches, freed after
    // a few frames unused; it comes with the default sampling of a new target (colour
    // bilinear, depth point-sampled, clamped), whatever its last user set. Give it back with
    // releaseTemporary.
    static RenderTarget* getTemporary(int width, int height, TextureFormat color = TextureFormat::RGBA8,
                                      bool depth = true);
    static void releaseTemporary(RenderTarget* rt);
    // Ages the pool (the renderer calls it once per frame).
    static void endFrame();
    static void clearPool();
    static size_t pooledCount();

private:
    void create();
    void defaultSampling();
    std::string m_name;
    int m_width, m_height;
    std::shared_ptr<Texture> m_color, m_depth;
    uint64_t m_gen = 0;
    unsigned m_fbo = 0;
};

} // namespace eng
