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

#include <cmath>

namespace {
std::shared_ptr<eng::Material> material(const char* shader) { return std::make_shared<eng::Material>(eng::Shader::find(shader)); }
} // namespace

void ScreenCaptureTool::GetBlurCapture(const std::function<void(std::shared_ptr<eng::RenderTarget>)>& callback,
                                       std::shared_ptr<eng::RenderTarget> rtTarget) {
    if (!rtTarget) return;
    eng::Renderer* renderer = eng::Renderer::instance();
    if (renderer && eng::Device::ready()) {
        auto blur = material("Custom/UIGaussianBlur");
        blur->setFloat("_BlurSize", kBlurSize);
        // The pipeline draws without high dynamic range: the scratch takes the default format.
        eng::RenderTarget* scratch =
            eng::RenderTarget::getTemporary(rtTarget->width(), rtTarget->height(), eng::TextureFormat::RGBA8, false);
        for (int round = 0; round < 2; ++round) {
            renderer->blitTexture(rtTarget->colorTexture().get(), scratch, blur.get(), 0);
            renderer->blitTexture(scratch->colorTexture().get(), rtTarget.get(), blur.get(), 1);
        }
        eng::RenderTarget::releaseTemporary(scratch);
    }
    if (callback) callback(rtTarget);
    ResetCameraState();
}

void ScreenCaptureTool::ResetCameraState() {
    if (eng::Camera* main = eng::Camera::main()) main->targetTexture.reset();
}

eng::Task ScreenCaptureTool::CaptureScreenshot(
    std::function<void(std::shared_ptr<eng::RenderTarget>, eng::Camera*)> callback) {
    eng::Object* tempObj = eng::Object::create("tempCameraObj");
    auto* temp = tempObj->addComponent<eng::Camera>();
    temp->cullingMask = 0;
    temp->clearFlags = eng::Camera::Clear::Color;
    temp->clearColor = glm::vec4(0.f, 0.f, 0.f, 1.f);
    tempObj->setActive(false);
    eng::Ref<eng::Camera> tempRef(temp);
    auto w1 = eng::nextFrame();
    co_await w1;
    const int width = eng::ui::Screen::width(), height = eng::ui::Screen::height();
    auto rt = std::make_shared<eng::RenderTarget>(width, height, eng::TextureFormat::RGBA8, std::nullopt, "screenshot");
    if (eng::Camera* t = tempRef.get()) t->object()->setActive(true);
    if (eng::Camera* main = eng::Camera::main(); main && main != tempRef.get()) {
        main->targetTexture = rt;
        if (eng::Renderer* r = eng::Renderer::instance()) r->renderCamera(*main, rt.get());
    }
    auto w2 = eng::nextFrame();
    co_await w2;
    if (callback) callback(rt, tempRef.get());
}

std::shared_ptr<eng::Texture> ScreenCaptureTool::TransformRTtoTexture2D(eng::RenderTarget& screenCaptureRT) {
    eng::Renderer* renderer = eng::Renderer::instance();
    if (!renderer || !eng::Device::ready()) return nullptr;
    auto gamma = material("Unlit/GammaProcess");
    eng::RenderTarget* copy = eng::RenderTarget::getTemporary(
        screenCaptureRT.width(), screenCaptureRT.height(), screenCaptureRT.colorFormat().value_or(eng::TextureFormat::RGBA8),
        false);
    renderer->blitTexture(screenCaptureRT.colorTexture().get(), copy, gamma.get());
    eng::Image pixels = copy->read();
    eng::RenderTarget::releaseTemporary(copy);
    return eng::Texture::fromImage(pixels, "frameRead_Texture2D");
}
