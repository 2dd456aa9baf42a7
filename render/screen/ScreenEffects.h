#pragma once
#include "engine/gfx/RenderContext.h"
#include "engine/gfx/RenderFeature.h"
#include "engine/gfx/RenderPass.h"
#include "engine/object/Component.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace eng {
class Material;
class Mesh;
class RenderTarget;
} // namespace eng

// The ambient-occlusion material over the camera colour before the transparent objects.
class SSAO_FinalRenderPass : public eng::RenderPass {
public:
    static constexpr const char* m_ProfilerTag = "SSAORenderFinalPass";
    SSAO_FinalRenderPass() : eng::RenderPass(eng::PassEvent::BeforeTransparents) {}
    glm::vec4 ssao_Col{0.f, 0.f, 0.f, 1.f};
    float ssao_threshod = 0.6f, ssao_smooth = 0.1f, ssao_stepLength = 0.1f, ssao_clip = 0.1f;
    std::shared_ptr<eng::Material> m_mat;
    eng::RenderTarget* m_identifier = nullptr;
    int lastDraws = 0;
    // The part of the target the last frame's occlusion was drawn in.
    eng::PixelRect lastRect;
    void execute(eng::RenderContext& ctx) override;
};

// Renderer asset fields: "ssao_Col" (black), "ssao_threshod" (0.6), "ssao_smooth",
// "ssao_stepLength", "ssao_clip" (0.1 each).
class SSAO_FinalRenderFeature : public eng::RenderFeature {
public:
    glm::vec4 ssao_Col{0.f, 0.f, 0.f, 1.f};
    float ssao_threshod = 0.6f, ssao_smooth = 0.1f, ssao_stepLength = 0.1f, ssao_clip = 0.1f;
    // Shared by every instance; made from "SSAO/SSAO_BaseOnDepth" on the first frame.
    static std::shared_ptr<eng::Material> m_mat;
    void load(const nlohmann::json& fields) override;
    void create() override;
    void addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) override;
    SSAO_FinalRenderPass* pass() const { return m_pass.get(); }

private:
    std::unique_ptr<SSAO_FinalRenderPass> m_pass;
};

// Renderer asset fields: "meshOffset" (0.0001), "mVolumetricMat" (a material).
class VolumetricPassFeature : public eng::RenderFeature {
public:
    class VolumetricRenderPass : public eng::RenderPass {
    public:
        VolumetricRenderPass() : eng::RenderPass(eng::PassEvent::AfterTransparents) {}
        float meshOffset = 0.0001f;
        std::shared_ptr<eng::Material> mVolumetricMat;
        eng::Camera* mRenderer = nullptr;
        glm::mat4 CameraMeshMatrix{1.f};
        eng::RenderTarget* source = nullptr;
        int lastDraws = 0;
        void setup(eng::RenderContext& ctx) override;
        void execute(eng::RenderContext& ctx) override;
        // The quad's place: the camera's axes with the origin just in front of the near plane.
        static glm::mat4 QuadMatrix(const eng::Camera& cam, float offset);

    private:
        std::shared_ptr<eng::Mesh> m_quad;
    };
    float meshOffset = 0.0001f;
    std::shared_ptr<eng::Material> mVolumetricMat;
    void load(const nlohmann::json& fields) override;
    void create() override;
    void addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) override;
    VolumetricRenderPass* pass() const { return m_pass.get(); }

private:
    std::unique_ptr<VolumetricRenderPass> m_pass;
};

// A zoom blur volume: the one with the highest priority (the last enabled among equals)
// applies. Template fields: "focusPower" (0: off), "focusDetail" (5), "focusScreenPosition"
// ([0, 0]), "referenceResolutionX" (1334), "priority".
class ZoomBlur : public eng::Component {
public:
    float focusPower = 0.f;
    int focusDetail = 5;
    glm::vec2 focusScreenPosition{0.f};
    int referenceResolutionX = 1334;
    float priority = 0.f;
    bool IsActive() const { return focusPower > 0.f; }
    bool IsTileCompatible() const { return false; }
    static ZoomBlur* current();
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    ~ZoomBlur() override;

protected:
    void onEnable() override;
    void onDisable() override;
};

class ZoomBlurPass : public eng::RenderPass {
public:
    static constexpr const char* k_renderTag = "Render ZoomBlur Effects";
    ZoomBlurPass();
    std::shared_ptr<eng::Material> zoomBlurMat;
    eng::RenderTarget* currentTarget = nullptr;
    ZoomBlur* zoomBlur = nullptr;
    // Temporaries taken by the last frame (tests read it).
    int lastTemporaries = 0;
    void Setup(eng::RenderTarget* target) { currentTarget = target; }
    void execute(eng::RenderContext& ctx) override;
};

class ZoomBlurRenderFeature : public eng::RenderFeature {
public:
    void create() override;
    void addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) override;
    ZoomBlurPass* pass() const { return m_pass.get(); }

private:
    std::unique_ptr<ZoomBlurPass> m_pass;
};
