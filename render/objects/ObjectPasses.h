#pragma once
#include "engine/gfx/RenderContext.h"
#include "engine/gfx/RenderFeature.h"
#include "engine/gfx/RenderPass.h"
#include "engine/object/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Material;
class RenderTarget;
} // namespace eng

// The "AddLightMode" objects into their own target over the scene's depth, then that target
// added onto the image through "Veyl/AddBlender".
class RenderAddObjectPass : public eng::RenderPass {
public:
    static constexpr const char* m_ProfilerTag = "RenderAddModeObjects";
    explicit RenderAddObjectPass(float rtScale) : eng::RenderPass(eng::PassEvent::AfterOpaques + 2), rt_scale(rtScale) {}
    float rt_scale;
    glm::ivec2 m_RTDescriptor{0};  // the scaled size
    eng::RenderTarget* source = nullptr;
    std::vector<std::string> m_ShaderTagIdList;
    eng::DrawFilter m_FilteringSettings;
    std::shared_ptr<eng::Material> mat_add;
    // The last frame's target (tests read its size); released when the frame ends.
    eng::RenderTarget* addModeObjectsRT = nullptr;

    void Setup(eng::RenderContext& ctx);
    void execute(eng::RenderContext& ctx) override;
    void frameCleanup(eng::RenderContext& ctx) override;

private:
    std::shared_ptr<eng::Material> m_copyDepth;
};

// Renderer asset field "rt_scale" (1).
class RenderAddObjectFeature : public eng::RenderFeature {
public:
    float rt_scale = 1.f;
    void load(const nlohmann::json& fields) override;
    void create() override;
    void addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) override;
    RenderAddObjectPass* pass() const { return m_pass.get(); }

private:
    std::unique_ptr<RenderAddObjectPass> m_pass;
};

// Renderer asset field "renderPassEvent" (300): the "Outline" passes of every object.
class RenderOutlineFeature : public eng::RenderFeature {
public:
    struct Setting {
        int renderPassEvent = eng::PassEvent::AfterOpaques;
    } featureSetting;
    class RenderOutlinePass : public eng::RenderPass {
    public:
        explicit RenderOutlinePass(int event) : eng::RenderPass(event) {}
        std::string tag = "Outline";
        void execute(eng::RenderContext& ctx) override;
    };
    void load(const nlohmann::json& fields) override;
    void create() override;
    void addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) override;

private:
    std::unique_ptr<RenderOutlinePass> m_pass;
};

// The objects of a list of light-mode tags on some layers, unsorted. The list is shared with
// the feature and read every frame.
class CustomRenderObjectPass : public eng::RenderPass {
public:
    CustomRenderObjectPass(int event, bool renderInScene, std::shared_ptr<std::vector<std::string>> tags, uint32_t mask)
        : eng::RenderPass(event), ifRenderInScene(renderInScene), lightModeTagsList(std::move(tags)), targetLayerMask(mask) {}
    bool ifRenderInScene;
    std::shared_ptr<std::vector<std::string>> lightModeTagsList;
    uint32_t targetLayerMask;
    std::vector<std::string> m_ShaderTagIdList;
    eng::DrawFilter m_FilteringSettings;
    int lastDrawn = 0;
    void setup(eng::RenderContext& ctx) override;
    void execute(eng::RenderContext& ctx) override;
};

// Renderer asset fields: "m_RenderPassEvent", "ifRenderInScene" (true), "lightModeTagsList"
// (strings), "targetLayerMask" (a mask or a layer list).
class CustomRenderObjectFeature : public eng::RenderFeature {
public:
    int m_RenderPassEvent = eng::PassEvent::AfterOpaques;
    bool ifRenderInScene = true;
    std::shared_ptr<std::vector<std::string>> lightModeTagsList = std::make_shared<std::vector<std::string>>();
    uint32_t targetLayerMask = 0xffffffffu;
    void load(const nlohmann::json& fields) override;
    void create() override;
    void addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) override;
    CustomRenderObjectPass* pass() const { return m_pass.get(); }

private:
    std::unique_ptr<CustomRenderObjectPass> m_pass;
};

// The whole camera image through an outline material at a reduced size, copied back.
class AdditionOutlineRenderPass : public eng::RenderPass {
public:
    static constexpr const char* cmdTag = "AdditionOutlineRenderPass";
    AdditionOutlineRenderPass(int factor, std::shared_ptr<eng::Material> combine)
        : DownSamplyingFactor(factor), combineMaterial(std::move(combine)) {}
    int DownSamplyingFactor = 1;
    eng::RenderTarget* m_Descriptor = nullptr;  // the camera colour target
    glm::ivec2 m_texDes{0};
    std::shared_ptr<eng::Material> outlineMaterial;
    std::shared_ptr<eng::Material> combineMaterial;
    glm::ivec2 lastOutlineSize{0};  // "_OutlineTexture" of the last frame
    void Setup(eng::RenderContext& ctx, std::shared_ptr<eng::Material> material, int event);
    void execute(eng::RenderContext& ctx) override;
};

// Renderer asset fields: "m_renderPassEvent", "outlineMaterial", "combineMaterial",
// "DownSamplyingFactor", "OutlineColor", "_OutlineTheshold", "_OutlineSmooth", "_OutlineWidth".
class AdditionOutlineRenderFeature : public eng::RenderFeature {
public:
    int m_renderPassEvent = eng::PassEvent::BeforePostProcessing;
    std::shared_ptr<eng::Material> outlineMaterial;
    std::shared_ptr<eng::Material> combineMaterial;
    int DownSamplyingFactor = 1;
    glm::vec4 OutlineColor{0.f, 0.f, 0.f, 1.f};
    float _OutlineTheshold = 0.1f;
    float _OutlineSmooth = 0.1f;
    float _OutlineWidth = 0.1f;
    void load(const nlohmann::json& fields) override;
    void create() override;
    void addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) override;
    AdditionOutlineRenderPass* pass() const { return m_pass.get(); }

private:
    std::unique_ptr<AdditionOutlineRenderPass> m_pass;
};

// A post-processing setting that no pass reads yet: active while intensity is above 0.
// Template field "intensity" (0, at least 0).
class OutlineVolume : public eng::Component {
public:
    float intensity = 0.f;
    bool IsActive() const { return intensity > 0.f; }
    bool IsTileCompatible() const { return false; }
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
};
