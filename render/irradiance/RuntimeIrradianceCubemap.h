#pragma once
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <memory>

namespace eng {
class Camera;
class ComputeShader;
class RenderTarget;
struct SphericalHarmonicsL2;
} // namespace eng
struct Cubemap;

// A real-time reflection probe: every frame a hidden camera at the probe draws the six faces
// (+X, -X, +Y, -Y, +Z, -Z, each resolution square, the scene's ambient colour as the sky) into
// one target, faces stacked upwards (see SphericalHarmonics::RenderTextureToCubemap). Template fields: "resolution",
// "cullingMask", "nearClip", "farClip".
class ReflectionProbe : public eng::Component {
public:
    int resolution = 64;
    uint32_t cullingMask = 0xffffffffu;
    float nearClip = 0.1f;
    float farClip = 60.f;

    // None until the first faces are drawn, and while disabled.
    const std::shared_ptr<eng::RenderTarget>& realtimeTexture() const { return m_cube; }
    // Draws the six faces now (false without a context).
    bool RenderProbe();

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onDisable() override;
    void update() override;

private:
    std::shared_ptr<eng::RenderTarget> m_cube, m_face;
    eng::Ref<eng::Camera> m_camera;
};

// Turns the probe's cubemap into an irradiance map late in every frame (kernel "CSMain" of
// "IrrandianceGen", (w / 8) x (w / 8) x 6 groups): the six faces three across and two down,
// 3w x 2w texels of float RGBA, published as "_irradiancemap" with the probe position
// "_irradianceCubePos"; the lit shaders use it for their ambient light while the keyword
// "USE_CS_PROBE_RESULT" is on.
class RuntimeIrradianceCubemap : public eng::Component {
public:
    std::shared_ptr<eng::ComputeShader> computeShader;
    glm::ivec2 IrradianceRT_resolution{0};
    eng::Ref<ReflectionProbe> m_ReflectionProbe;
    std::shared_ptr<eng::RenderTarget> IrradianceRT;
    int kernalIndex = -1;

    void OnDefaultReflectionSet();
    void UpdateIrradianceRT();
    // The scene's ambient probe from a cubemap.
    static void createSH2(const Cubemap* cubemapSrc);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
};
