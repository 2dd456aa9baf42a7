/*
 * Blurs a captured picture in place, renders the main camera with its stack into a texture, and
 * reads a render texture back as an image. CaptureScreenshot leaves the cameras pointing at its
 * new texture; ResetCameraState, which GetBlurCapture runs last, clears those targets again. Both
 * find the cameras through StackedCameras, which compares target textures, so the stack has to be
 * collected before the main camera's target changes.
 */
#include "ui/capture/ScreenCaptureTool.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace {
std::shared_ptr<eng::Material> material(const char* shader) { return std::make_shared<eng::Material>(eng::Shader::find(shader)); }

// Joins the two questions behind a format: whether the target holds high dynamic range, and
// whether this device can draw into the packed float format.
eng::TextureFormat scratchFor(eng::TextureFormat target) {
    return ScreenCaptureTool::ScratchFormat(ScreenCaptureTool::IsHighDynamicRange(target),
                                            eng::Device::packedFloatRenderable());
}
} // namespace

eng::TextureFormat ScreenCaptureTool::ScratchFormat(bool highDynamicRange, bool packedFloatRenderable) {
    if (!highDynamicRange) return eng::TextureFormat::RGBA8;
    // The packed format takes 32 bits a pixel against 64 for RGBA16F, but has no alpha channel.
    return packedFloatRenderable ? eng::TextureFormat::R11G11B10F : eng::TextureFormat::RGBA16F;
}

bool ScreenCaptureTool::IsHighDynamicRange(eng::TextureFormat format) {
    switch (format) {
    case eng::TextureFormat::RGBA16F:
    case eng::TextureFormat::RGBA32F:
    case eng::TextureFormat::R11G11B10F: return true;
    // A float format that is not listed above counts as low range, and its scratch would be RGBA8,
    // which clips values above 1.
    default: return false;
    }
}

std::vector<eng::Camera*> ScreenCaptureTool::StackedCameras(const eng::Camera& base) {
    std::vector<eng::Camera*> stack;
    for (eng::Camera* c : eng::Camera::active()) {
        if (c == &base || c->cameraType != eng::Camera::Type::Game) continue;
        // The depth must be strictly greater: a camera at the base's own depth is not part of the
        // stack.
        if (c->targetTexture != base.targetTexture || c->depth <= base.depth) continue;
        // A camera that clears colour would wipe out what the base has drawn, so it starts a
        // picture of its own.
        if (c->clearFlags == eng::Camera::Clear::Color) continue;
        stack.push_back(c);
    }
    // Lowest depth first, so depths 2 and 1 over a base of 0 come out as 1, 2. Cameras of equal
    // depth keep their order from Camera::active().
    std::stable_sort(stack.begin(), stack.end(), [](const eng::Camera* a, const eng::Camera* b) { return a->depth < b->depth; });
    return stack;
}

void ScreenCaptureTool::GetBlurCapture(const std::function<void(std::shared_ptr<eng::RenderTarget>)>& callback,
                                       std::shared_ptr<eng::RenderTarget> rtTarget) {
    // Without a target the callback is not called and the cameras keep their targets.
    if (!rtTarget) return;
    eng::Renderer* renderer = eng::Renderer::instance();
    // Without a renderer or a ready device the blur is skipped, yet the callback still gets the
    // picture, unblurred.
    if (renderer && eng::Device::ready()) {
        auto blur = material("Custom/UIGaussianBlur");
        blur->setFloat("_BlurSize", kBlurSize);
        // The capture has the camera target's format, which says whether the pipeline draws with
        // high dynamic range.
        const eng::TextureFormat target = rtTarget->colorFormat().value_or(eng::TextureFormat::RGBA8);
        eng::RenderTarget* scratch =
            eng::RenderTarget::getTemporary(rtTarget->width(), rtTarget->height(), scratchFor(target), false);
        // Pass 0 writes into the scratch and pass 1 writes back, because a draw cannot sample the
        // texture it is drawing into. Each round thus ends in rtTarget, and two rounds make four
        // blits.
        for (int round = 0; round < 2; ++round) {
            renderer->blitTexture(rtTarget->colorTexture().get(), scratch, blur.get(), 0);
            renderer->blitTexture(scratch->colorTexture().get(), rtTarget.get(), blur.get(), 1);
        }
        // The scratch may go back only after the last blit has read it.
        eng::RenderTarget::releaseTemporary(scratch);
    }
    if (callback) callback(rtTarget);
    ResetCameraState();
}

void ScreenCaptureTool::ResetCameraState() {
    eng::Camera* main = eng::Camera::main();
    if (!main) return;
    // The stack is collected while main still has its target. With main cleared first, the cameras
    // still drawing into the old texture would no longer match it and would be left out.
    for (eng::Camera* c : StackedCameras(*main)) c->targetTexture.reset();
    main->targetTexture.reset();
}

// The callback is taken by value so that it lives in the task across both waits; a reference could
// dangle by the time it is called.
eng::Task ScreenCaptureTool::CaptureScreenshot(
    std::function<void(std::shared_ptr<eng::RenderTarget>, eng::Camera*)> callback) {
    eng::Object* tempObj = eng::Object::create("tempCameraObj");
    auto* temp = tempObj->addComponent<eng::Camera>();
    // The helper camera draws no objects, it only clears to opaque black. It stays inactive during
    // the first wait so that it does not black out that frame.
    temp->cullingMask = 0;
    temp->clearFlags = eng::Camera::Clear::Color;
    temp->clearColor = glm::vec4(0.f, 0.f, 0.f, 1.f);
    temp->isMain = false;
    tempObj->setActive(false);
    // The helper may be destroyed during a wait, so it is reached through a Ref from here on, and
    // the callback can receive a null camera.
    eng::Ref<eng::Camera> tempRef(temp);
    auto w1 = eng::nextFrame();
    co_await w1;
    eng::Camera* main = eng::Camera::main();
    if (main == tempRef.get()) main = nullptr;
    // The full screen the main camera's view is part of (our cameras fill their target, so
    // the view's share of it is whole).
    const int width = main ? main->pixelWidth() : eng::ui::Screen::width();
    const int height = main ? main->pixelHeight() : eng::ui::Screen::height();
    // High range is used only when the main camera already draws into such a target; without a
    // target the picture is RGBA8.
    const eng::TextureFormat format =
        scratchFor(main && main->targetTexture ? main->targetTexture->colorFormat().value_or(eng::TextureFormat::RGBA8)
                                               : eng::TextureFormat::RGBA8);
    auto rt = std::make_shared<eng::RenderTarget>(width, height, format, std::nullopt, "screenshot");
    if (eng::Camera* t = tempRef.get()) t->object()->setActive(true);
    if (main) {
        // Collected before main is redirected, since the stack is recognised by sharing main's
        // target.
        const std::vector<eng::Camera*> stack = StackedCameras(*main);
        main->targetTexture = rt;
        for (eng::Camera* c : stack) c->targetTexture = rt;
        if (eng::Renderer* r = eng::Renderer::instance()) {
            // The base goes first and the stack follows in depth order, because those cameras draw
            // over the colour already there.
            r->renderCamera(*main, rt.get());
            for (eng::Camera* c : stack) r->renderCamera(*c, rt.get());
        }
    }
    auto w2 = eng::nextFrame();
    co_await w2;
    // Without a main camera the texture is still handed over, with nothing drawn into it by this
    // task.
    if (callback) callback(rt, tempRef.get());
}

std::shared_ptr<eng::Texture> ScreenCaptureTool::TransformRTtoTexture2D(eng::RenderTarget& screenCaptureRT) {
    eng::Renderer* renderer = eng::Renderer::instance();
    if (!renderer || !eng::Device::ready()) return nullptr;
    auto gamma = material("Unlit/GammaProcess");
    // The gamma pass draws into a temporary of the same size and format, which leaves the caller's
    // texture unchanged.
    eng::RenderTarget* copy = eng::RenderTarget::getTemporary(
        screenCaptureRT.width(), screenCaptureRT.height(), screenCaptureRT.colorFormat().value_or(eng::TextureFormat::RGBA8),
        false);
    renderer->blitTexture(screenCaptureRT.colorTexture().get(), copy, gamma.get());
    // The pixels have to be read before the temporary is released, as it may then be reused.
    eng::Image pixels = copy->read();
    eng::RenderTarget::releaseTemporary(copy);
    return eng::Texture::fromImage(pixels, "frameRead_Texture2D");
}
