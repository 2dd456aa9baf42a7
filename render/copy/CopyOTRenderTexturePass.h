#pragma once
#include "engine/gfx/RenderPass.h"
#include "ui/capture/ScreenCaptureHook.h"

namespace eng {
class RenderTarget;
}

// Copies the camera colour, as drawn up to here (opaque and transparent objects), into the
// frame's global texture "_OpaqueTransparentRT" and, when the capture hook is armed, hands the
// frame to it. Runs at 502, two after the after-transparents point.
class CopyOTRenderTexturePass : public eng::RenderPass {
public:
    static constexpr const char* m_ProfilerTag = "Copy OTRenderTexture";
    static constexpr int kEvent = eng::PassEvent::AfterTransparents + 2;
    // The capture hook (shared with the pages that ask for a blurred backdrop).
    static inline ScreenCaptureHook::Action& action_capturing = ScreenCaptureHook::action_capturing;

    explicit CopyOTRenderTexturePass(float rtScale);
    float rt_scale = 1.f;
    CaptureTargetDesc m_RTDescriptor;

    void setup(eng::RenderContext& ctx) override;
    void execute(eng::RenderContext& ctx) override;
    void frameCleanup(eng::RenderContext& ctx) override;
    // A page waiting for its backdrop still gets the frame when the camera sees nothing.
    bool runsOnEmptyFrame() const override { return action_capturing != nullptr; }
    // Does nothing (kept for the pipeline's contract).
    void CopyResult(eng::RenderTarget*) {}

private:
    eng::RenderTarget* m_otRT = nullptr;
};
