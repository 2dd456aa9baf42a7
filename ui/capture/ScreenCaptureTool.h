#pragma once
#include "engine/task/Task.h"

#include "engine/gfx/Texture.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {
class Camera;
class RenderTarget;
} // namespace eng

// Capture utilities: the in-place blur of a backdrop, a screenshot of the main camera, and the
// read-back of a render texture into a readable image.
class ScreenCaptureTool {
public:
    static constexpr float kBlurSize = 0.0015f;

    // Blurs rtTarget in place (two rounds of the two-pass Gaussian "Custom/UIGaussianBlur"),
    // then calls callback(rtTarget) and clears the main camera's target texture.
    static void GetBlurCapture(const std::function<void(std::shared_ptr<eng::RenderTarget>)>& callback,
                               std::shared_ptr<eng::RenderTarget> rtTarget);
    // A task: renders the main camera and then its stacked cameras into a new texture of the
    // main camera's full screen size a frame later and hands it over with the helper camera
    // "tempCameraObj" (the caller owns both).
    static eng::Task CaptureScreenshot(std::function<void(std::shared_ptr<eng::RenderTarget>, eng::Camera*)> callback);
    // Clears the target texture of the main camera and of its stacked cameras.
    static void ResetCameraState();
    // The cameras stacked on base, in drawing order: the enabled game cameras drawn after it
    // into the same target that keep its colour (they clear depth or nothing).
    static std::vector<eng::Camera*> StackedCameras(const eng::Camera& base);
    // The scratch format of the blur: without high dynamic range the default format; with it
    // the packed 11-11-10 float format where it can be drawn into, else the default high
    // dynamic range format.
    static eng::TextureFormat ScratchFormat(bool highDynamicRange, bool packedFloatRenderable);
    // Whether a colour target of that format carries high dynamic range.
    static bool IsHighDynamicRange(eng::TextureFormat format);
    // The render texture read back through "Unlit/GammaProcess" into a readable RGBA8 texture
    // named "frameRead_Texture2D" (none without a device).
    static std::shared_ptr<eng::Texture> TransformRTtoTexture2D(eng::RenderTarget& screenCaptureRT);
};
