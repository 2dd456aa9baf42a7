/*
 * Tracks the current GL context and remembers the render state last sent to it, so unchanged
 * settings cost no GL calls. A generation number rises whenever a context is taken up or given up;
 * GPU objects keep the number they were made under, and owns() tells whether they still belong to
 * the current context. ready() notices a changed context and starts a generation itself. Code that
 * sets GL state directly has to call invalidateState() afterwards, or apply() compares against
 * values that no longer hold.
 */
#include "engine/gfx/Device.h"

#include "engine/base/Log.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace eng {
namespace {
struct DeviceState {
    SDL_GLContext context = nullptr;
    // 0 means no context so far, and owns() refuses it, so objects can use 0 for "not made yet".
    uint64_t generation = 0;
    RenderState state;
    bool stateKnown = false;
    unsigned fbo = 0;
    // No real size is -1, so the next bindFramebuffer() sets the viewport.
    int vpW = -1, vpH = -1;
    int maxTexture = 2048;
    bool packedFloatRenderable = false;
    int errorsLogged = 0;
    bool invertCulling = false;
};
DeviceState& dev() {
    static DeviceState& d = *new DeviceState;  // outlives static destruction (GPU objects check it)
    return d;
}

GLenum depthFunc(DepthTest t) {
    switch (t) {
    case DepthTest::Never: return GL_NEVER;
    case DepthTest::Less: return GL_LESS;
    case DepthTest::LessEqual: return GL_LEQUAL;
    case DepthTest::Equal: return GL_EQUAL;
    case DepthTest::GreaterEqual: return GL_GEQUAL;
    case DepthTest::Greater: return GL_GREATER;
    case DepthTest::NotEqual: return GL_NOTEQUAL;
    case DepthTest::Always: return GL_ALWAYS;
    }
    // Reached only by a value outside the enum.
    return GL_LEQUAL;
}

void applyCull(CullMode c) {
    if (c == CullMode::Off) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(c == CullMode::Back ? GL_BACK : GL_FRONT);
}

void applyBlend(BlendMode b) {
    if (b == BlendMode::Off) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    switch (b) {
    // Alpha gets its own factors so the target's alpha adds up as coverage: 0.5 drawn over 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    case BlendMode::Alpha: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    case BlendMode::Additive: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
    case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    case BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ZERO); break;
    case BlendMode::Off: break;
    }
}

void applyStencil(StencilMode m, uint8_t ref) {
    if (m == StencilMode::Off) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    switch (m) {
    case StencilMode::Write:
        glStencilFunc(GL_ALWAYS, ref, 0xff);
        // The reference is written only where the depth test passes as well.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glStencilMask(0xff);
        break;
    case StencilMode::Equal:
    case StencilMode::NotEqual:
        glStencilFunc(m == StencilMode::Equal ? GL_EQUAL : GL_NOTEQUAL, ref, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        // These modes only read the stencil, so writing is masked off.
        glStencilMask(0x00);
        break;
    case StencilMode::Greater:
        // Passes where the reference is above the stored value, then stores it: 2 draws over 1 and
        // leaves 2, so a second draw with 2 is rejected there.
        glStencilFunc(GL_GREATER, ref, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glStencilMask(0xff);
        break;
    case StencilMode::Off: break;
    }
}

const char* debugSource(GLenum s) {
    switch (s) {
    case GL_DEBUG_SOURCE_API: return "api";
    case GL_DEBUG_SOURCE_SHADER_COMPILER: return "shader compiler";
    case GL_DEBUG_SOURCE_WINDOW_SYSTEM: return "window system";
    default: return "other";
    }
}

// Debug contexts (checked builds) report errors at the call that raised them.
void GLAPIENTRY onDebugMessage(GLenum source, GLenum type, GLuint id, GLenum, GLsizei length, const GLchar* message,
                               const void*) {
    // Shader compile errors are logged with the shader's name where it is built.
    if (type != GL_DEBUG_TYPE_ERROR || source == GL_DEBUG_SOURCE_SHADER_COMPILER) return;
    // A negative length means the message ends with a null.
    std::string_view text = length < 0 ? std::string_view(message) : std::string_view(message, static_cast<size_t>(length));
    logError("GL debug ({} {}): {}", debugSource(source), id, text);
}

void installDebugOutput() {
    GLint flags = 0;
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    if (!(flags & GL_CONTEXT_FLAG_DEBUG_BIT)) return;
    glEnable(GL_DEBUG_OUTPUT);
    // Synchronous output runs the callback inside the GL call at fault, so a debugger's stack
    // shows the caller.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(onDebugMessage, nullptr);
    // Everything is switched off first and errors back on after; the other order would silence the
    // errors too.
    glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_FALSE);
    glDebugMessageControl(GL_DONT_CARE, GL_DEBUG_TYPE_ERROR, GL_DONT_CARE, 0, nullptr, GL_TRUE);
}

void applyAll(const RenderState& s) {
    applyCull(s.cull);
    // Stays on even for DepthTest::Always, because GL writes no depth while the test is disabled.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(depthFunc(s.depthTest));
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    GLboolean c = s.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(c, c, c, c);
    applyBlend(s.blend);
    if (s.offsetFactor != 0.f || s.offsetUnits != 0.f) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(s.offsetFactor, s.offsetUnits);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    applyStencil(s.stencil, s.stencilRef);
}

// Takes up the context, which has to be current since its limits are queried here. Raising the
// generation disowns objects made earlier, and the cached state and viewport are dropped because a
// new context starts with its own.
void startGeneration(SDL_GLContext context) {
    auto& d = dev();
    d.context = context;
    ++d.generation;
    d.stateKnown = false;
    d.fbo = 0;
    d.vpW = d.vpH = -1;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &d.maxTexture);
    // Preset so that a query that writes nothing counts as unsupported. Support with caveats does
    // not count either.
    GLint renderable = GL_NONE;
    glGetInternalformativ(GL_TEXTURE_2D, GL_R11F_G11F_B10F, GL_FRAMEBUFFER_RENDERABLE, 1, &renderable);
    d.packedFloatRenderable = renderable == GL_FULL_SUPPORT;
    // Our meshes wind clockwise seen from the front (left-handed world, as the game's
    // generated meshes expect).
    glFrontFace(d.invertCulling ? GL_CCW : GL_CW);
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    installDebugOutput();
}
} // namespace

void Device::setInvertCulling(bool on) {
    // Kept even without a context; startGeneration() applies it to the next one. The winding is
    // not part of RenderState, so apply() does not touch it.
    dev().invertCulling = on;
    if (dev().context && SDL_GL_GetCurrentContext() == dev().context) glFrontFace(on ? GL_CCW : GL_CW);
}

bool Device::invertCulling() { return dev().invertCulling; }

bool Device::ready() {
    SDL_GLContext now = SDL_GL_GetCurrentContext();
    if (!now) return false;
    if (now != dev().context) startGeneration(now);
    return true;
}

void Device::contextMade() {
    // Starts a generation even if the address matches the last context's, a case ready() cannot
    // tell apart.
    if (SDL_GLContext now = SDL_GL_GetCurrentContext()) startGeneration(now);
}

void Device::contextGone() {
    auto& d = dev();
    // A later context may be given the same address; it must not inherit this one's names.
    d.context = nullptr;
    ++d.generation;
    d.stateKnown = false;
}

uint64_t Device::generation() { return dev().generation; }

bool Device::owns(uint64_t gen) {
    auto& d = dev();
    // An object made in generation 3 is disowned once the context goes (4) and stays so under the
    // next one (5).
    return gen != 0 && gen == d.generation && d.context && SDL_GL_GetCurrentContext() == d.context;
}

bool Device::checkErrors(std::string_view where) {
    if (!ready()) return false;
    bool any = false;
    // GL can hold several error flags, so they are drained in a loop. The limit ends it when a
    // lost context keeps reporting errors.
    for (int i = 0; i < 16; ++i) {
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        any = true;
        // A broken frame repeats every frame: log the first few only.
        if (dev().errorsLogged < 20) {
            ++dev().errorsLogged;
            logError("GL error 0x{:04x} in {}", static_cast<unsigned>(e), where);
        }
    }
    // True even when the log limit kept the errors quiet.
    return any;
}

void Device::apply(const RenderState& s) {
    auto& d = dev();
    if (!d.stateKnown) {
        applyAll(s);
        d.state = s;
        d.stateKnown = true;
        return;
    }
    // A reference to the stored state, so d.state may be overwritten only after all the
    // comparisons.
    const RenderState& o = d.state;
    if (o.cull != s.cull) applyCull(s.cull);
    if (o.depthTest != s.depthTest) glDepthFunc(depthFunc(s.depthTest));
    if (o.depthWrite != s.depthWrite) glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (o.colorWrite != s.colorWrite) {
        GLboolean c = s.colorWrite ? GL_TRUE : GL_FALSE;
        glColorMask(c, c, c, c);
    }
    if (o.blend != s.blend) applyBlend(s.blend);
    if (o.offsetFactor != s.offsetFactor || o.offsetUnits != s.offsetUnits) {
        if (s.offsetFactor != 0.f || s.offsetUnits != 0.f) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(s.offsetFactor, s.offsetUnits);
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
    }
    // The reference value is part of the stencil function, so a change of it alone sends the mode
    // again.
    if (o.stencil != s.stencil || o.stencilRef != s.stencilRef) applyStencil(s.stencil, s.stencilRef);
    d.state = s;
}

void Device::invalidateState() {
    auto& d = dev();
    d.stateKnown = false;
    d.vpW = d.vpH = -1;
}

void Device::bindFramebuffer(unsigned fbo, int width, int height) {
    auto& d = dev();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    d.fbo = fbo;
    // The framebuffer is bound on each call, but the viewport is sent only when the size differs
    // from the last one.
    if (width != d.vpW || height != d.vpH) {
        glViewport(0, 0, width, height);
        d.vpW = width;
        d.vpH = height;
    }
}

int Device::maxTextureSize() { return dev().maxTexture; }

// The flag outlives its context, so it counts only while one is held.
bool Device::packedFloatRenderable() { return dev().context && dev().packedFloatRenderable; }

} // namespace eng
