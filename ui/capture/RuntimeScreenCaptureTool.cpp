#include "ui/capture/RuntimeScreenCaptureTool.h"

#include "core/singleton/KeptComponent.h"
#include "engine/gfx/RenderContext.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/Object.h"
#include "ui/capture/ScreenCaptureTool.h"

#include <algorithm>
#include <utility>

RuntimeScreenCaptureTool* RuntimeScreenCaptureTool::Instance() {
    return KeptComponent(instance, "RuntimeScreenCaptureTool");
}

bool RuntimeScreenCaptureTool::armed() const { return m_armed && ScreenCaptureHook::action_capturing != nullptr; }

void RuntimeScreenCaptureTool::GetScreenCaptureBlur(Callback callback) {
    callbackList.push_back(std::move(callback));
    eng::Ref<RuntimeScreenCaptureTool> self(this);
    ScreenCaptureHook::action_capturing = [self](eng::RenderContext& cmd, eng::Camera& camera, eng::RenderTarget& source,
                                                 const CaptureTargetDesc& desc, float scale) {
        if (RuntimeScreenCaptureTool* t = self.get()) t->OnCapturing(cmd, camera, source, desc, scale);
        else ScreenCaptureHook::action_capturing = nullptr;
    };
    m_armed = true;
    tasks().start(WatchArming(self, ++m_arming));
}

void RuntimeScreenCaptureTool::OnCapturing(eng::RenderContext& cmd, eng::Camera&, eng::RenderTarget& source,
                                           const CaptureTargetDesc& desc, float targetScale) {
    const int w = std::max(1, static_cast<int>(static_cast<float>(desc.width) * targetScale));
    const int h = std::max(1, static_cast<int>(static_cast<float>(desc.height) * targetScale));
    auto rt = std::make_shared<eng::RenderTarget>(w, h, desc.colorFormat, std::nullopt, "ScreenCapture");
    cmd.blit(source.colorTexture().get(), rt.get());
    // One camera frame serves the request, however many cameras run the pass.
    Disarm();
    tasks().start(DoBlurProcess(this, std::move(rt)));
}

void RuntimeScreenCaptureTool::Disarm() {
    m_armed = false;
    ScreenCaptureHook::action_capturing = nullptr;
}

eng::Task RuntimeScreenCaptureTool::DoBlurProcess(eng::Ref<RuntimeScreenCaptureTool> self,
                                                  std::shared_ptr<eng::RenderTarget> rt) {
    auto w = eng::nextFrame();
    co_await w;
    if (!self) co_return;
    ScreenCaptureTool::GetBlurCapture(
        [self](std::shared_ptr<eng::RenderTarget> blurred) {
            // The texture keeps its target (and so its memory) alive for as long as it is held.
            std::shared_ptr<eng::Texture> texture(blurred, blurred->colorTexture().get());
            if (RuntimeScreenCaptureTool* t = self.get()) t->Deliver(texture);
        },
        std::move(rt));
}

eng::Task RuntimeScreenCaptureTool::WatchArming(eng::Ref<RuntimeScreenCaptureTool> self, uint64_t arming) {
    // Two frames: a request made after this frame was drawn is taken by the next one.
    auto w = eng::frames(2);
    co_await w;
    RuntimeScreenCaptureTool* t = self.get();
    // A later request watches for itself; a capture taken meanwhile delivers on its own.
    if (!t || t->m_arming != arming || !t->m_armed) co_return;
    t->Disarm();
    t->Deliver(nullptr);
}

void RuntimeScreenCaptureTool::Deliver(const std::shared_ptr<eng::Texture>& texture) {
    // Requests made by a callback wait for the next capture.
    std::vector<Callback> list = std::move(callbackList);
    callbackList.clear();
    for (auto& cb : list)
        if (cb) cb(texture);
}

void RuntimeScreenCaptureTool::onDestroy() {
    if (m_armed) Disarm();
}
