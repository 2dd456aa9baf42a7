#pragma once
#include "engine/gfx/Texture.h"

#include <functional>

namespace eng {
class Camera;
class RenderContext;
class RenderTarget;
} // namespace eng

// What a camera's colour target looks like: size, colour format, samples, depth.
struct CaptureTargetDesc {
    int width = 0;
    int height = 0;
    eng::TextureFormat colorFormat = eng::TextureFormat::RGBA8;
    int samples = 1;
    bool depth = true;
};

// The one-shot capture hook of the colour copy pass (render). Whoever wants the next camera
// frame as drawn so far stores a callback; the pass calls it once per execution with its
// camera's frame (where recorded work runs at once), the camera, its colour target, the
// target's description and the copy's scale. The callback clears the slot itself; the pass
// never does.
struct ScreenCaptureHook {
    using Action = std::function<void(eng::RenderContext& cmd, eng::Camera& camera, eng::RenderTarget& source,
                                      const CaptureTargetDesc& desc, float targetScale)>;
    static inline Action action_capturing;
};
