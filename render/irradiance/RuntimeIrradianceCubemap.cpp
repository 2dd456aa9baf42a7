/*
 * Draws the surroundings of a probe every frame and turns them into ambient light. ReflectionProbe
 * renders six faces in update and copies them into one tall texture; RuntimeIrradianceCubemap, on
 * the same object, reads that texture in lateUpdate, runs a compute kernel into its own map and
 * publishes it as shader globals. Nothing can be converted until the probe has drawn once, so
 * lateUpdate calls onEnable again until the map exists. createSH2 is a separate path that works on
 * the CPU and fills the scene's ambient probe from a Cubemap.
 */
#include "render/irradiance/RuntimeIrradianceCubemap.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "render/irradiance/SphericalHarmonics.h"

#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(ReflectionProbe, "ReflectionProbe");
ENG_REGISTER_COMPONENT(RuntimeIrradianceCubemap, "RuntimeIrradianceCubemap");

namespace {
constexpr const char* kKeyword = "USE_CS_PROBE_RESULT";
// Face directions and the up of each face's picture (its v runs down).
const glm::vec3 kForward[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
// Entries pair up with kForward by index. The two Y faces take a Z axis as up, because a Y up
// would be parallel to the view and leave the camera's roll undefined.
const glm::vec3 kUp[6] = {{0, 1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}};
} // namespace

// ---- probe ----

void ReflectionProbe::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("resolution", resolution);
    f.get("cullingMask", cullingMask);
    f.get("nearClip", nearClip);
    f.get("farClip", farClip);
    // A bad size is replaced, not clamped: 2000 becomes 64. The floor of 8 also keeps w / 8 in
    // UpdateIrradianceRT at one group or more.
    if (resolution < 8 || resolution > 1024) {
        f.reject("resolution", "outside 8 to 1024; 64 is used");
        resolution = 64;
    }
}

void ReflectionProbe::onDisable() {
    m_cube.reset();
    m_face.reset();
    // The hidden camera lives on an object of its own, which must be destroyed here; RenderProbe
    // makes a new one when it next runs.
    if (eng::Camera* c = m_camera.get()) eng::Object::destroy(c->object());
    m_camera = nullptr;
}

void ReflectionProbe::update() { RenderProbe(); }

bool ReflectionProbe::RenderProbe() {
    eng::Renderer* r = eng::Renderer::instance();
    if (!r || !eng::Device::ready()) return false;
    const int w = resolution;
    if (!m_camera.get()) {
        eng::Object* o = eng::Object::create("ReflectionProbeCamera");
        auto* cam = o->addComponent<eng::Camera>();
        cam->setEnabled(false);  // drawn by hand
        cam->isMain = false;
        cam->cameraType = eng::Camera::Type::Reflection;
        cam->renderPostProcessing = false;
        // Six square views of 90 degrees meet edge to edge and together cover the whole sphere.
        cam->fieldOfView = 90.f;
        m_camera = cam;
    }
    // Made again only when the resolution changes: 64 gives a strip of 64 x 384. Only the face
    // target needs depth, as the strip is just copied into.
    if (!m_cube || m_cube->width() != w) {
        m_cube = std::make_shared<eng::RenderTarget>(w, 6 * w, eng::TextureFormat::RGBA8, std::nullopt, "ReflectionProbe");
        m_face = std::make_shared<eng::RenderTarget>(w, w, eng::TextureFormat::RGBA8, eng::TextureFormat::Depth24, "ReflectionProbeFace");
    }
    eng::Camera* cam = m_camera.get();
    cam->cullingMask = cullingMask;
    cam->nearClip = nearClip;
    cam->farClip = farClip;
    cam->renderShadows = false;
    // The sky the probe sees is the scene's ambient colour.
    if (eng::RenderSettings::ambientMode == eng::AmbientMode::Flat)
        cam->clearColor = glm::vec4(glm::vec3(eng::RenderSettings::ambientLight) * eng::RenderSettings::ambientIntensity, 1.f);
    else if (eng::Light* sun = eng::Light::main())
        cam->clearColor = glm::vec4(glm::vec3(sun->ambientColor), 1.f);
    cam->transform().setPosition(transform().position());
    for (int f = 0; f < 6; ++f) {
        cam->transform().lookAlong(kForward[f], kUp[f]);
        r->renderCamera(*cam, m_face.get());
        // m_face is reused for the next face, so it is copied out first; at 64, face 2 starts at
        // row 128.
        eng::Texture::copyPixels(*m_face->colorTexture(), *m_cube->colorTexture(), 0, f * w);
    }
    return true;
}

// ---- irradiance ----

void RuntimeIrradianceCubemap::awake() {
    m_ReflectionProbe = object()->getComponent<ReflectionProbe>();
    computeShader = eng::ComputeShader::load("IrrandianceGen");
}

void RuntimeIrradianceCubemap::onEnable() {
    ReflectionProbe* probe = m_ReflectionProbe.get();
    // Returning here leaves IrradianceRT null, which is how lateUpdate knows to try again and
    // onDisable knows the keyword was not turned on.
    if (!probe || !probe->realtimeTexture() || !computeShader) return;
    kernalIndex = computeShader->FindKernel("CSMain");
    const int w = probe->realtimeTexture()->width();
    IrradianceRT_resolution = {3 * w, 2 * w};
    IrradianceRT = std::make_shared<eng::RenderTarget>(3 * w, 2 * w, eng::TextureFormat::RGBA32F, std::nullopt, "IrradianceRT");
    // Six faces share this texture, and a filtered lookup at a face's edge would mix in texels of
    // the neighbouring face.
    IrradianceRT->colorTexture()->setFilter(false);
    eng::ShaderGlobals::enableKeyword(kKeyword);
}

void RuntimeIrradianceCubemap::onDisable() {
    if (!IrradianceRT) return;
    IrradianceRT.reset();
    eng::ShaderGlobals::disableKeyword(kKeyword);
}

void RuntimeIrradianceCubemap::lateUpdate() {
    if (!computeShader) return;
    if (!IrradianceRT) onEnable();
    OnDefaultReflectionSet();
}

void RuntimeIrradianceCubemap::OnDefaultReflectionSet() {
    ReflectionProbe* probe = m_ReflectionProbe.get();
    if (probe && probe->realtimeTexture() && computeShader && IrradianceRT) UpdateIrradianceRT();
}

void RuntimeIrradianceCubemap::UpdateIrradianceRT() {
    const auto& cube = m_ReflectionProbe.get()->realtimeTexture();
    const int w = cube->width();
    computeShader->SetTexture(0, "Input", cube->colorTexture());
    computeShader->SetInt("size", w);
    computeShader->SetTexture(0, "_irradiancemap", IrradianceRT->colorTexture());
    computeShader->Dispatch(0, w / 8, w / 8, 6);
    eng::ShaderGlobals::setTexture("_irradiancemap", IrradianceRT->colorTexture());
    eng::ShaderGlobals::setVector("_irradianceCubePos", glm::vec4(transform().position(), 0.f));
}

void RuntimeIrradianceCubemap::createSH2(const Cubemap* cubemapSrc) {
    if (!cubemapSrc) return;
    eng::SphericalHarmonicsL2 probe;
    const int n = cubemapSrc->width;
    const float fn = static_cast<float>(n);
    for (int face = 0; face < 6; ++face) {
        const auto& px = cubemapSrc->GetPixels(face);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const float u = static_cast<float>(i) / fn, v = static_cast<float>(j) / fn;
                const glm::vec4 c = px[static_cast<size_t>(j * n + i)];
                // The solid angles of all texels add up to 4 pi, so the weights add up to 2
                // whatever the size of the cubemap.
                const float weight = SphericalHarmonics::DifferentialSolidAngle(fn, u, v) / glm::pi<float>() * 0.5f;
                probe.AddDirectionalLight(SphericalHarmonics::DirectionFromCubemapTexel(face, u, v), glm::vec3(c), weight);
            }
    }
    eng::RenderSettings::ambientProbe = probe;
    eng::RenderSettings::ambientProbeOn = true;
}
