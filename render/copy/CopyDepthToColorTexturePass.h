#pragma once
#include "engine/gfx/RenderPass.h"

// Before the transparent objects, replaces the camera colour with a plain copy of its depth
// (shows the depth buffer on screen).
class CopyDepthToColorTexturePass : public eng::RenderPass {
public:
    static constexpr const char* m_ProfilerTag = "CopyDepthToColor";
    CopyDepthToColorTexturePass() : RenderPass(eng::PassEvent::BeforeTransparents) {}
    void execute(eng::RenderContext& ctx) override;
};
