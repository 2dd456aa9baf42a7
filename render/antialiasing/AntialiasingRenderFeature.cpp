/*
 * Smooths the edges of the camera's picture with an FXAA material, using one of five presets. The
 * feature owns a single pass: create builds it, and addPasses gives it the current preset and
 * targets for each camera before queueing it. The pass then either filters straight into the
 * window or goes through a temporary target and copies the result back, and frameCleanup returns
 * that target. The settings service reaches the preset through the static instance pointer, so a
 * change takes effect at the next addPasses.
 */
#include "render/antialiasing/AntialiasingRenderFeature.h"

#include "core/graphic/AntialiasingSetting.h"
#include "engine/app/Services.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/PropertyIds.h"
#include "engine/gfx/RenderContext.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <nlohmann/json.hpp>

ENG_REGISTER_RENDER_FEATURE(AntialiasingRenderFeature, "AntialiasingRenderFeature");

AntialiasingRenderFeature* AntialiasingRenderFeature::instance = nullptr;

namespace {
class FeatureSetting final : public AntialiasingSetting {
public:
    void SetQuality(int quality) override {
        // Out-of-range levels are pulled to the nearest preset, so 7 becomes 4 and -1 becomes 0.
        // Without a feature the call does nothing.
        if (AntialiasingRenderFeature::instance)
            AntialiasingRenderFeature::instance->aa_quality = static_cast<Quality>(std::clamp(quality, 0, 4));
    }
};
FeatureSetting s_setting;
} // namespace

// The service exists only while a feature does; before that, callers get a null pointer.
INSTALL_SERVICE(AntialiasingSetting, []() -> AntialiasingSetting* {
    return AntialiasingRenderFeature::instance ? &s_setting : nullptr;
})
ENG_SERVICE_RESET(AntialiasingRenderFeature, [] { AntialiasingRenderFeature::instance = nullptr; })

const AntialiasingRenderPass::SettingQuality AntialiasingRenderPass::s_aSettingQuality[5] = {
    {0.f, 0.333f, 0.0833f}, {0.25f, 0.25f, 0.0833f}, {0.75f, 0.166f, 0.0833f}, {1.f, 0.125f, 0.0625f}, {1.f, 0.063f, 0.0312f}};
// Rows are indexed by the Quality value, as in the table above, so both need one row per preset in
// the enum's order.
const AntialiasingRenderPass::SettingConsole AntialiasingRenderPass::s_aSettingConsole[5] = {
    {0.33f, 8.f, 0.25f, 0.06f}, {0.33f, 8.f, 0.125f, 0.06f}, {0.5f, 8.f, 0.125f, 0.05f}, {0.5f, 4.f, 0.125f, 0.04f},
    {0.5f, 2.f, 0.125f, 0.04f}};

AntialiasingRenderFeature::~AntialiasingRenderFeature() {
    // A newer feature may have taken the pointer over, and destroying an older one must not clear
    // it.
    if (instance == this) instance = nullptr;
}

void AntialiasingRenderFeature::load(const nlohmann::json& fields) {
    eng::Fields f(fields, "AntialiasingRenderFeature");
    // Starting from the current preset keeps it when the field is absent.
    int q = static_cast<int>(aa_quality);
    if (f.get("aa_quality", q)) aa_quality = static_cast<Quality>(std::clamp(q, 0, 4));
}

void AntialiasingRenderFeature::create() {
    instance = this;
    m_pass = std::make_unique<AntialiasingRenderPass>(eng::PassEvent::BeforePostProcessing, aa_quality);
}

void AntialiasingRenderFeature::addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) {
    instance = this;
    if (!m_pass) return;
    m_pass->Setup(ctx, aa_quality);
    // The queue gets a bare pointer while m_pass keeps ownership, so the feature must live until
    // the queue has run.
    queue.push_back(m_pass.get());
}

AntialiasingRenderPass::AntialiasingRenderPass(int evt, Quality quality) : RenderPass(evt), aa_quality(quality) {
    // If the shader is missing or broken, targetMat stays null and execute leaves the picture as
    // it was.
    auto shader = eng::Shader::find(kShader);
    if (shader && !shader->isError()) targetMat = std::make_shared<eng::Material>(shader, "FastApproximateAntialiasing");
}

void AntialiasingRenderPass::Setup(eng::RenderContext& ctx, Quality quality) {
    aa_quality = quality;
    source = ctx.target();
    cameraColorTexture = ctx.camera().targetTexture.get();
    m_RTDescriptor.width = ctx.width();
    m_RTDescriptor.height = ctx.height();
    // The temporary target copies the source's colour format, so the round trip does not change
    // precision; RGBA8 stands in when there is no format to read.
    m_RTDescriptor.format = source && source->colorFormat() ? *source->colorFormat() : eng::TextureFormat::RGBA8;
}

void AntialiasingRenderPass::execute(eng::RenderContext& ctx) {
    if (!targetMat || !source || !source->colorTexture()) return;
    const int q = std::clamp(static_cast<int>(aa_quality), 0, 4);
    const SettingQuality& sq = s_aSettingQuality[q];
    const SettingConsole& sc = s_aSettingConsole[q];
    // The fields are packed in the order declared, with w unused. Default (2) gives (0.75, 0.166,
    // 0.0833, 0) here and (0.5, 8, 0.125, 0.05) for the console vector. Both are set before the
    // branch below, since either path draws with the same material.
    m_vQualitySettings = {sq.subpixelAliasingRemovalAmount, sq.edgeDetectionThreshold, sq.minimumRequiredLuminance, 0.f};
    m_vConsoleSettings = {sc.subpixelSpreadAmount, sc.edgeSharpnessAmount, sc.edgeDetectionThreshold,
                          sc.minimumRequiredLuminance};
    eng::ShaderGlobals::setVector("_QualitySettings", m_vQualitySettings);
    eng::ShaderGlobals::setVector("_ConsoleSettings", m_vConsoleSettings);

    // The window camera's anti-aliasing goes into the window in one pass with the copy there
    // (and bloom): the picture is the same, without two full-screen copies.
    if (ctx.target() == source && ctx.filterIntoWindow(targetMat)) return;
    // A target cannot be sampled while it is being drawn to, so the filtered picture needs a place
    // of its own before it goes back to the source.
    m_result = eng::RenderTarget::getTemporary(m_RTDescriptor.width, m_RTDescriptor.height, m_RTDescriptor.format, true);
    ctx.setTarget(m_result);
    ctx.clear(true, true, glm::vec4(0.f));
    eng::ShaderGlobals::setTexture("_BlitTex", source->colorTexture());
    ctx.blit(source->colorTexture().get(), m_result, targetMat.get(), -1);

    ctx.setTarget(source);
    ctx.clear(true, false, glm::vec4(0.f));
    ctx.blit(m_result->colorTexture().get(), source, nullptr, -1);
    // Unbinds the camera's colour, so that the global does not keep pointing at it after the pass.
    eng::ShaderGlobals::setTexture("_BlitTex", nullptr);
}

void AntialiasingRenderPass::frameCleanup(eng::RenderContext&) {
    // Frames that went straight into the window took no temporary, and clearing the pointer keeps
    // one from being released twice.
    if (m_result) eng::RenderTarget::releaseTemporary(m_result);
    m_result = nullptr;
}
