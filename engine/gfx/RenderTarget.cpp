/*
 * Wraps a colour and a depth texture in an OpenGL framebuffer and keeps a pool of temporary
 * targets for reuse. The textures are made in the constructor, the framebuffer only when fbo() is
 * first needed, and again after the device generation changes. Temporaries go from getTemporary to
 * releaseTemporary and back, while endFrame ages the unused ones and frees them.
 */
#include "engine/gfx/RenderTarget.h"

#include "engine/base/Log.h"
#include "engine/gfx/Device.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <vector>

namespace eng {
namespace {
struct PoolEntry {
    std::unique_ptr<RenderTarget> rt;
    TextureFormat color;
    bool depth;
    bool inUse;
    int idleFrames;
};
std::vector<PoolEntry>& pool() {
    // Never deleted, so no pooled target runs its OpenGL cleanup during static destruction at
    // exit.
    static std::vector<PoolEntry>& p = *new std::vector<PoolEntry>;
    return p;
}
constexpr int kIdleFramesBeforeFree = 4;
} // namespace

RenderTarget::RenderTarget(int width, int height, std::optional<TextureFormat> color,
                           std::optional<TextureFormat> depth, std::string name)
    : m_name(std::move(name)), m_width(std::max(1, width)), m_height(std::max(1, height)) {
    // Built from m_name because the parameter has already been moved from.
    if (color) m_color = std::make_shared<Texture>(m_width, m_height, *color, m_name + ".color");
    if (depth) m_depth = std::make_shared<Texture>(m_width, m_height, *depth, m_name + ".depth");
    defaultSampling();
}

void RenderTarget::defaultSampling() {
    // Colour bilinear, depth point-sampled; both clamped, no comparison.
    if (m_color) {
        m_color->setFilter(true);
        m_color->setRepeat(false);
        m_color->setCompare(false);
    }
    if (m_depth) {
        m_depth->setFilter(false);
        m_depth->setRepeat(false);
        m_depth->setCompare(false);
    }
}

RenderTarget::~RenderTarget() {
    if (Device::owns(m_gen)) glDeleteFramebuffers(1, &m_fbo);
}

std::optional<TextureFormat> RenderTarget::colorFormat() const {
    if (!m_color) return std::nullopt;
    return m_color->format();
}

void RenderTarget::create() {
    if (Device::owns(m_gen)) glDeleteFramebuffers(1, &m_fbo);
    // Recorded before the checks below, so an incomplete framebuffer is logged once per creation
    // and not at every use.
    m_gen = Device::generation();
    glCreateFramebuffers(1, &m_fbo);
    if (m_color) glNamedFramebufferTexture(m_fbo, GL_COLOR_ATTACHMENT0, m_color->id(), 0);
    else {
        glNamedFramebufferDrawBuffer(m_fbo, GL_NONE);
        glNamedFramebufferReadBuffer(m_fbo, GL_NONE);
    }
    // A format with stencil needs the combined attachment point, or stencil tests would have no
    // buffer to work on.
    if (m_depth)
        glNamedFramebufferTexture(m_fbo,
                                  m_depth->format() == TextureFormat::Depth24Stencil8 ? GL_DEPTH_STENCIL_ATTACHMENT
                                                                                     : GL_DEPTH_ATTACHMENT,
                                  m_depth->id(), 0);
    GLenum status = glCheckNamedFramebufferStatus(m_fbo, GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        logError("render target {} ({}x{}) is incomplete: 0x{:04x}", m_name, m_width, m_height,
                 static_cast<unsigned>(status));
}

unsigned RenderTarget::fbo() {
    // Zero means failure to the callers here: in OpenGL it names the window's framebuffer, so
    // bind() must stop rather than draw there.
    if (!Device::ready()) return 0;
    if (m_gen != Device::generation()) create();
    return m_fbo;
}

bool RenderTarget::bind() {
    unsigned f = fbo();
    if (!f) return false;
    Device::bindFramebuffer(f, m_width, m_height);
    return true;
}

// Without a colour texture or a ready device the image comes back at the target's size with no
// pixels read into it. Afterwards the read binding is 0, not what it was before.
Image RenderTarget::read() {
    Image img(m_width, m_height);
    if (!m_color || !fbo()) return img;
    glNamedFramebufferReadBuffer(m_fbo, GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return img;
}

bool RenderTarget::copyDepth(RenderTarget& src, RenderTarget& dst) {
    // OpenGL refuses a depth blit between different formats, and for depth it accepts only nearest
    // filtering.
    if (!src.m_depth || !dst.m_depth || src.m_depth->format() != dst.m_depth->format()) return false;
    if (src.m_width == dst.m_width && src.m_height == dst.m_height) return Texture::copyPixels(*src.m_depth, *dst.m_depth, 0, 0);
    const unsigned from = src.fbo(), to = dst.fbo();
    if (!from || !to) return false;
    // Reached only when the sizes differ. The mask names depth alone, so this path leaves the
    // stencil of dst as it was.
    glBlitNamedFramebuffer(from, to, 0, 0, src.m_width, src.m_height, 0, 0, dst.m_width, dst.m_height,
                           GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    return true;
}

// The pool keeps ownership, and the pointer stays valid while the vector grows because each target
// sits behind its own unique_ptr. A reused target is not cleared here and may still hold the last
// user's picture.
RenderTarget* RenderTarget::getTemporary(int width, int height, TextureFormat color, bool depth) {
    width = std::max(1, width);
    height = std::max(1, height);
    for (auto& e : pool()) {
        // Size, colour format and depth must all match exactly; a larger free target is not used.
        if (!e.inUse && e.color == color && e.depth == depth && e.rt->width() == width && e.rt->height() == height) {
            e.inUse = true;
            e.idleFrames = 0;
            // Not the sampling the last user set (a pass that reads it with point filtering).
            e.rt->defaultSampling();
            return e.rt.get();
        }
    }
    auto rt = std::make_unique<RenderTarget>(width, height, color,
                                             depth ? std::optional<TextureFormat>(TextureFormat::Depth24Stencil8) : std::nullopt,
                                             "temporary");
    RenderTarget* raw = rt.get();
    pool().push_back({std::move(rt), color, depth, true, 0});
    return raw;
}

// A pointer that is not in the pool is ignored.
void RenderTarget::releaseTemporary(RenderTarget* rt) {
    for (auto& e : pool())
        if (e.rt.get() == rt) {
            e.inUse = false;
            e.idleFrames = 0;
            return;
        }
}

// Call once per frame, since idle time is counted in calls. A target released at count 0 reaches 4
// after four calls and is kept, then 5 on the fifth and is freed.
void RenderTarget::endFrame() {
    auto& p = pool();
    for (auto& e : p)
        if (!e.inUse) ++e.idleFrames;
    p.erase(std::remove_if(p.begin(), p.end(), [](const PoolEntry& e) { return !e.inUse && e.idleFrames > kIdleFramesBeforeFree; }),
            p.end());
}

// Destroys targets still in use as well, so pointers from getTemporary must not be used
// afterwards.
void RenderTarget::clearPool() { pool().clear(); }

size_t RenderTarget::pooledCount() { return pool().size(); }

} // namespace eng
