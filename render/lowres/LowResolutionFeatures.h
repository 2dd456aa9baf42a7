#pragma once
#include "engine/gfx/RenderContext.h"
#include "engine/gfx/RenderFeature.h"
#include "engine/gfx/RenderPass.h"

#include <cstdint>
#include <memory>

namespace eng {
class ComputeShader;
class Material;
class RenderTarget;
} // namespace eng

// Draws the "LowResolution" passes into the tool's target, cleared to black.
class LowResolutionRenderPass : public eng::RenderPass {
public:
    explicit LowResolutionRenderPass(int event, uint32_t layerMask) : eng::RenderPass(event), layerMask(layerMask) {}
    uint32_t layerMask;
    eng::RenderTarget* source = nullptr;
    void setup(eng::RenderContext& ctx) override;
    void execute(eng::RenderContext& ctx) override;

private:
    eng::RenderTarget* m_target = nullptr;
};

// Renderer asset fields: "mFrameCount" (3), "downSampleFactor" (3), "lengthRT" (1),
// "m_RenderPassEvent", "m_RenderPassEventOffset" (0), "m_LayerMask" (a mask or layer list).
class LowResolutionRenderFeature : public eng::RenderFeature {
public:
    int mFrameCount = 3;
    float downSampleFactor = 3.f;
    int lengthRT = 1;
    int m_RenderPassEvent = eng::PassEvent::AfterOpaques;
    int m_RenderPassEventOffset = 0;
    uint32_t m_LayerMask = 0xffffffffu;

    void load(const nlohmann::json& fields) override;
    void create() override;
    void addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) override;
    // As the editor does after a change: a new pass, the frame count to the tool, the target
    // made again from the stored descriptor.
    void OnValidate();

private:
    std::unique_ptr<LowResolutionRenderPass> m_pass;
};

// Blends the tool's target over the camera colour with pass 0 of the blend material.
class CopyLowResolutionRTPass : public eng::RenderPass {
public:
    explicit CopyLowResolutionRTPass(int event) : eng::RenderPass(event) {}
    std::shared_ptr<eng::Material> blendLowAndHighMat;
    eng::RenderTarget* source = nullptr;
    void execute(eng::RenderContext& ctx) override;
};

// Renderer asset fields: "m_RenderPassEvent", "blendLowAndHighMat" (a material), "m_blendCS"
// (the scan's compute shader).
class CopyLowResolutionRTFeature : public eng::RenderFeature {
public:
    int m_RenderPassEvent = eng::PassEvent::AfterOpaques + 1;
    std::shared_ptr<eng::Material> blendLowAndHighMat;
    std::shared_ptr<eng::ComputeShader> m_blendCS;

    void load(const nlohmann::json& fields) override;
    void create() override;
    void addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) override;

private:
    std::unique_ptr<CopyLowResolutionRTPass> m_pass;
};

// Copies the camera colour aside texel for texel and blits it back through the blend material.
class AfterOpaqueLowResolutionPass : public eng::RenderPass {
public:
    explicit AfterOpaqueLowResolutionPass(int event) : eng::RenderPass(event) {}
    eng::RenderTarget* source = nullptr;
    std::shared_ptr<eng::Material> blendLowAndHighMat;
    eng::RenderTarget* m_lowRT = nullptr;  // the full-size copy
    void setup(eng::RenderContext& ctx) override;
    void execute(eng::RenderContext& ctx) override;
};
using ApplyTextureToLowResolutionPass = AfterOpaqueLowResolutionPass;

// Renderer asset fields: "m_RenderPassEventOffset" (1, after the opaques at 300),
// "blendLowAndHighMat".
class AfterOpaqueLowResolutionFeature : public eng::RenderFeature {
public:
    int m_RenderPassEventOffset = 1;
    std::shared_ptr<eng::Material> blendLowAndHighMat;
    void load(const nlohmann::json& fields) override;
    void create() override;
    void addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) override;

protected:
    virtual int baseEvent() const { return eng::PassEvent::AfterOpaques; }
    std::unique_ptr<AfterOpaqueLowResolutionPass> m_pass;
};

// The same copy and blend-back before the opaques (250 + "m_RenderPassEventOffset", 0).
class ApplyTextureToLowResolutionFeature : public AfterOpaqueLowResolutionFeature {
public:
    ApplyTextureToLowResolutionFeature() { m_RenderPassEventOffset = 0; }

protected:
    int baseEvent() const override { return eng::PassEvent::BeforeOpaques; }
};
