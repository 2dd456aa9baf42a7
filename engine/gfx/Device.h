#pragma once
#include "engine/gfx/RenderState.h"

#include <cstdint>
#include <string_view>

namespace eng {

// The OpenGL context the renderer draws with, and a cache of its fixed-function state.
// GPU objects remember the generation they were made in: after the context is replaced
// (a new window in tests) they are made again, and names of a dead context are never deleted.
class Device {
public:
    // True when a GL context is current. A context not seen before starts a new generation.
    static bool ready();
    // The window made its context and made it current: a new generation starts even when the
    // context has the address of one that is gone. In checked builds GL errors are reported
    // by the driver's debug output as they happen.
    static void contextMade();
    // The current context is about to be deleted: nothing made in it is used or deleted again.
    static void contextGone();
    static uint64_t generation();
    // Whether names made in generation gen belong to the current, live context.
    static bool owns(uint64_t gen);

    // Logs the GL errors raised since the last call; where names the place. True if any.
    static bool checkErrors(std::string_view where);

    // Applies a pass's state, skipping what is already set.
    static void apply(const RenderState& s);
    // Forgets the cached state (after code outside the renderer touched GL).
    static void invalidateState();
    // Front faces wind counter-clockwise while on (drawing through a mirror).
    static void setInvertCulling(bool on);
    static bool invertCulling();
    // The framebuffer bound for drawing (0: the window), and the viewport.
    static void bindFramebuffer(unsigned fbo, int width, int height);

    static int maxTextureSize();
    // Whether the packed 11-11-10 float format can be drawn into (false without a device).
    static bool packedFloatRenderable();
};

} // namespace eng
