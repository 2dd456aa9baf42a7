#pragma once
#include "engine/gfx/RenderPass.h"
#include "engine/gfx/Texture.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace eng {
class Material;
class RenderTarget;
} // namespace eng

// FXAA presets, lowest to highest.
enum class Quality { ExtremePerformance = 0, Performance = 1, Default = 2, Quality = 3, ExtremeQuality = 4 };

// Fast approximate anti-aliasing of the camera colour before post-processing: the colour goes
// through the FXAA material into "AntialiasingResultRT" and is copied back. The preset's
// vectors "_QualitySettings" and "_ConsoleSettings" are set as globals each time it runs.
class AntialiasingRenderPass : public eng::RenderPass {
public:
    struct SettingQuality {
        float subpixelAliasingRemovalAmount, edgeDetectionThreshold, minimumRequiredLuminance;
    };
    struct SettingConsole {
        float subpixelSpreadAmount, edgeSharpnessAmount, edgeDetectionThreshold, minimumRequiredLuminance;
    };
    static const SettingQuality s_aSettingQuality[5];
    static const SettingConsole s_aSettingConsole[5];
    static constexpr const char* m_ProfilerTag = "AntialiasingRenderPass";
    static constexpr const char* kShader = "Hidden/NPR Pipeline/PostProcessing/Antialiasing/FastApproximateAntialiasing";

    std::shared_ptr<eng::Material> targetMat;
    Quality aa_quality = Quality::Default;
    struct TargetDescriptor {
        int width = 0;
        int height = 0;
        eng::TextureFormat format = eng::TextureFormat::RGBA8;
    } m_RTDescriptor;
    eng::RenderTarget* source = nullptr;
    eng::RenderTarget* cameraColorTexture = nullptr;
    glm::vec4 m_vQualitySettings{0.f}, m_vConsoleSettings{0.f};

    AntialiasingRenderPass(int evt, Quality quality);
    // Per camera per frame: the preset and the camera's targets.
    void Setup(eng::RenderContext& ctx, Quality quality);
    void execute(eng::RenderContext& ctx) override;
    void frameCleanup(eng::RenderContext& ctx) override;

private:
    eng::RenderTarget* m_result = nullptr;
};
