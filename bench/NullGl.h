#pragma once
// A counting pass for the renderer's own time: while on, every GL entry point the game calls
// is a stub that does nothing and returns zero, so a frame drawn then costs only our code
// (sorting, culling, uniform and state bookkeeping, the calls themselves) and none of the
// driver's work. The stubs sit in libepoxy's dispatch pointers and the real ones come back when
// it is switched off. An entry point missing from the list below still reaches the driver and
// is counted as ours, so the pass never flatters our code. Only for frames after a warm-up:
// nothing may be created while it is on (new GL names would be zero).
#include <epoxy/gl.h>
#include <type_traits>

namespace bench_support {

template <auto* Slot, typename F>
struct GlStub;

template <auto* Slot, typename R, typename... A>
struct GlStub<Slot, R (*)(A...)> {
    using Fn = R (*)(A...);
    static inline Fn real = nullptr;
    static inline bool on = false;

    static R call(A...) {
        if constexpr (!std::is_void_v<R>) return R{};
    }
    static void install() {
        if (on) return;
        real = *Slot;
        *Slot = &call;
        on = true;
    }
    static void remove() {
        if (!on) return;
        *Slot = real;
        on = false;
    }
};

// Every GL entry point the game's code calls.
#define BENCH_GL_ENTRY_POINTS(X)                                                                                      \
    X(glAttachShader) X(glBindBufferBase) X(glBindFramebuffer) X(glBindTextureUnit) X(glBindVertexArray)              \
    X(glBlendFunc) X(glBlendFuncSeparate) X(glCheckNamedFramebufferStatus) X(glClear) X(glClearColor)                \
    X(glClearDepth) X(glClearStencil) X(glColorMask) X(glCompileShader) X(glCopyImageSubData) X(glCreateBuffers)      \
    X(glCreateFramebuffers)                                                                                           \
    X(glCreateProgram) X(glCreateShader) X(glCreateTextures) X(glCreateVertexArrays) X(glCullFace)                   \
    X(glDeleteBuffers) X(glDeleteFramebuffers) X(glDeleteProgram) X(glDeleteShader) X(glDeleteTextures)              \
    X(glDeleteVertexArrays) X(glDepthFunc) X(glDepthMask) X(glDetachShader) X(glDisable) X(glDispatchCompute)        \
    X(glDrawArrays) X(glDrawElements) X(glEnable) X(glEnableVertexArrayAttrib) X(glFrontFace) X(glGetError)          \
    X(glGetIntegerv) X(glGetNamedBufferSubData) X(glGetProgramInfoLog) X(glGetProgramInterfaceiv)                    \
    X(glGetProgramResourceName) X(glGetProgramResourceiv) X(glGetProgramiv) X(glGetShaderInfoLog) X(glGetShaderiv)   \
    X(glGetTextureImage) X(glLinkProgram) X(glMemoryBarrier) X(glNamedBufferData) X(glNamedBufferSubData)            \
    X(glNamedFramebufferDrawBuffer) X(glNamedFramebufferReadBuffer) X(glNamedFramebufferTexture) X(glPixelStorei)    \
    X(glPolygonOffset) X(glProgramUniform1f) X(glProgramUniform1i) X(glProgramUniform1ui) X(glProgramUniform2f)      \
    X(glProgramUniform2i) X(glProgramUniform3f) X(glProgramUniform4f) X(glProgramUniform4i)                          \
    X(glProgramUniformMatrix3fv) X(glProgramUniformMatrix4fv) X(glReadBuffer) X(glReadPixels) X(glShaderSource)      \
    X(glShaderStorageBlockBinding) X(glStencilFunc) X(glStencilMask) X(glStencilOp) X(glTextureParameterfv)          \
    X(glTextureParameteri) X(glTextureStorage2D) X(glTextureSubImage2D) X(glUseProgram)                              \
    X(glVertexArrayAttribBinding) X(glVertexArrayAttribFormat) X(glVertexArrayElementBuffer)                         \
    X(glVertexArrayVertexBuffer) X(glViewport) X(glFinish) X(glFlush)

// epoxy's `glX` is a macro for its dispatch pointer `epoxy_glX`.
#define BENCH_GL_STUB(name) GlStub<&name, decltype(name)>
#define BENCH_GL_STUB_ON(name) BENCH_GL_STUB(name)::install();
#define BENCH_GL_STUB_OFF(name) BENCH_GL_STUB(name)::remove();

inline void nullGl(bool on) {
    if (on) {
        BENCH_GL_ENTRY_POINTS(BENCH_GL_STUB_ON)
    } else {
        BENCH_GL_ENTRY_POINTS(BENCH_GL_STUB_OFF)
    }
}

} // namespace bench_support
