#pragma once
#include "engine/task/Task.h"

#include <functional>
#include <memory>

namespace eng {
class Camera;
class RenderTarget;
class Texture;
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
    // A task: renders the main camera into a new screen-sized texture a frame later and hands
    // it over with the helper camera "tempCameraObj" (the caller owns both).
    static eng::Task CaptureScreenshot(std::function<void(std::shared_ptr<eng::RenderTarget>, eng::Camera*)> callback);
    // Clears the target texture of the main camera.
    static void ResetCameraState();
    // The render texture read back through "Unlit/GammaProcess" into a readable RGBA8 texture
    // named "frameRead_Texture2D" (none without a device).
    static std::shared_ptr<eng::Texture> TransformRTtoTexture2D(eng::RenderTarget& screenCaptureRT);
};
