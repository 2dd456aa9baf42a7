/*
 * Draws a mirrored view into a shared texture just before the target camera renders. Planes
 * register with the manager while enabled; the manager subscribes to the renderer while it is
 * switched on and has planes, and frees its camera and texture when it unsubscribes. When a camera
 * starts, it takes the first usable plane and copies that plane's settings before anything else,
 * because the later steps read them. One plane is reflected at a time, however many are enabled.
 */
#include "world/mirror/CMirrorReflection.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/Skybox.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(CMirrorReflection, "CMirrorReflection");

namespace {
constexpr const char* kGlobalOn = "_PLANAR_REFLECTION_GLOBAL_ON";
constexpr const char* kGlobalClose = "_GLOBALREFLECTIONCLOSE";
constexpr const char* kTexture = "_PlanarReflectionTexture";
constexpr int kMipLevels = 6;

// A number is the mask itself, so -1 selects all 32 bits. A list joins the bits of its layers and
// skips entries that are not integers; other values give 0.
uint32_t readMask(const nlohmann::json& v) {
    if (v.is_number_unsigned() || v.is_number_integer()) return static_cast<uint32_t>(v.get<int64_t>());
    uint32_t m = 0;
    if (v.is_array())
        for (const auto& l : v)
            if (l.is_number_integer()) m |= eng::Camera::layerBit(l.get<int>());
    return m;
}
} // namespace

// ---- plane ----

void CMirrorReflection::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("IsReflectionPlane", IsReflectionPlane);
    f.get("mTextureSize", mTextureSize);
    f.get("mClipPlaneOffset", mClipPlaneOffset);
    if (const nlohmann::json* m = f.find("mReflectLayers")) mReflectLayers = readMask(*m);
    f.get("ReflectionRendererIndex", ReflectionRendererIndex);
    if (const nlohmann::json* c = f.find("mTargetCamera")) mTargetCamera = ctx.component<eng::Camera>(*c);
    if (mTextureSize < 16 || mTextureSize > 4096) {
        f.reject("mTextureSize", "outside 16 to 4096; 512 is used");
        mTextureSize = 512;
    }
}

// The texture size belongs to the manager, so the plane enabled last sets it, even if an earlier
// one is reflected. The next reflection draw notices a change and rebuilds the texture.
void CMirrorReflection::onEnable() {
    auto& m = CMirrorReflectionMgr::Instance();
    m.TextureSize = mTextureSize;
    m.AddCMirrorReflection(this);
}

void CMirrorReflection::onDisable() { CMirrorReflectionMgr::Instance().RemoveCMirrorReflection(this); }

// ---- manager ----

CMirrorReflectionMgr::~CMirrorReflectionMgr() {
    // The callback holds this manager's address, so it must not outlive the manager.
    if (mRegisterRenderEvent)
        if (eng::Renderer* r = eng::Renderer::instance()) r->removeBeginCameraRendering(m_callback);
}

void CMirrorReflectionMgr::setOpenMirrorReflection(bool on) {
    // Stored first, because both calls below read it to decide.
    mOpenMirrorReflection = on;
    if (on) {
        RegisterRenderEvent();
        eng::ShaderGlobals::disableKeyword(kGlobalClose);
    } else {
        UnRegisterRenderEvent();
        eng::ShaderGlobals::enableKeyword(kGlobalClose);
    }
}

eng::Camera* CMirrorReflectionMgr::TargetCamera() const {
    if (eng::Camera* c = mTargetCamera.get()) return c;
    return eng::Camera::main();
}

void CMirrorReflectionMgr::AddCMirrorReflection(CMirrorReflection* plane) {
    mCMirrorReflectionList.emplace_back(plane);
    RegisterRenderEvent();
}

void CMirrorReflectionMgr::RemoveCMirrorReflection(CMirrorReflection* plane) {
    std::erase_if(mCMirrorReflectionList, [&](const auto& r) { return r.get() == plane; });
    UnRegisterRenderEvent();
}

void CMirrorReflectionMgr::RegisterRenderEvent() {
    // Repeated calls do not subscribe twice. Without a renderer the flag stays false, so the next
    // plane added or the next switch-on tries again.
    if (!mOpenMirrorReflection || mCMirrorReflectionList.empty() || mRegisterRenderEvent) return;
    eng::Renderer* r = eng::Renderer::instance();
    if (!r) return;
    m_callback = r->addBeginCameraRendering([this](eng::Camera& c) { BeginCameraRendering(c); });
    mRegisterRenderEvent = true;
    eng::ShaderGlobals::enableKeyword(kGlobalOn);
}

void CMirrorReflectionMgr::UnRegisterRenderEvent() {
    // Planes destroyed without a disable do not count.
    std::erase_if(mCMirrorReflectionList, [](const auto& r) { return !r.get(); });
    // Stays subscribed while the system is on and a plane is left: with two planes, disabling one
    // changes nothing here.
    if (!mRegisterRenderEvent || (mOpenMirrorReflection && !mCMirrorReflectionList.empty())) return;
    if (eng::Renderer* r = eng::Renderer::instance()) r->removeBeginCameraRendering(m_callback);
    mRegisterRenderEvent = false;
    DisposeCreatedRes();
    eng::ShaderGlobals::disableKeyword(kGlobalOn);
}

// Takes the texture off the camera and out of the global before dropping it, so neither keeps it
// alive. The camera's whole object goes too, and the next draw makes a new one.
void CMirrorReflectionMgr::DisposeCreatedRes() {
    if (mReflectionTexture) {
        if (eng::Camera* c = mReflectionCamera.get()) c->targetTexture.reset();
        eng::ShaderGlobals::setTexture(kTexture, nullptr);
        mReflectionTexture.reset();
        mOldReflectionTextureSize = 0;
    }
    if (eng::Camera* c = mReflectionCamera.get()) eng::Object::destroy(c->object());
    mReflectionCamera = nullptr;
}

// Must run before TargetCamera and CreateMirrorObjects, which use the copied values. An unset
// target is copied too, so the choice falls back to the main camera.
CMirrorReflection* CMirrorReflectionMgr::GetReflectionPlane() {
    for (const auto& r : mCMirrorReflectionList) {
        CMirrorReflection* p = r.get();
        if (!p || !p->IsReflectionPlane) continue;
        mReflectionPlane = p->object();
        ClipPlaneOffset = p->mClipPlaneOffset;
        ReflectLayers = p->mReflectLayers;
        mTargetCamera = p->mTargetCamera;
        mirrorReflectionRendererIndex = p->ReflectionRendererIndex;
        return p;
    }
    return nullptr;
}

// Builds I - 2nn^T with the translation -2dn, which needs a unit normal. For the plane y = 2, n is
// (0, 1, 0) and d is -2, so a point at y = 5 goes to -5 + 4 = -1. glm indexes the column first.
glm::mat4 CMirrorReflectionMgr::CalculateReflectionMatrix(const glm::vec4& plane) {
    const glm::vec3 n(plane);
    const float d = plane.w;
    glm::mat4 m(1.f);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) m[c][r] = (c == r ? 1.f : 0.f) - 2.f * n[r] * n[c];
    m[3] = glm::vec4(-2.f * d * n, 1.f);
    return m;
}

glm::vec4 CMirrorReflectionMgr::CameraSpacePlane(const glm::mat4& worldToCamera, const glm::vec3& pos,
                                                const glm::vec3& normal, float sideSign) const {
    const glm::vec3 n = glm::normalize(normal) * sideSign;
    // For a point at height 2, an upward unit normal and offset 0.07 this is (0, 1, 0, -2.07),
    // which is positive above 2.07. The offset is a true distance only if normal has length 1.
    const glm::vec4 world(n, -glm::dot(pos + normal * ClipPlaneOffset, n));
    // Planes go to view space by the inverse transpose.
    return glm::transpose(glm::inverse(worldToCamera)) * world;
}

void CMirrorReflectionMgr::CreateMirrorObjects(eng::Camera& camera) {
    if (!mReflectionTexture || TextureSize != mOldReflectionTextureSize) {
        if (eng::Camera* c = mReflectionCamera.get()) c->targetTexture.reset();
        mReflectionTexture = std::make_shared<eng::RenderTarget>(TextureSize, TextureSize, eng::TextureFormat::RGBA8,
                                                                 eng::TextureFormat::Depth16, kTexture);
        // Six levels sampled trilinearly: a far or rippled mirror reads a smoother picture.
        mReflectionTexture->colorTexture()->setMipLevels(kMipLevels);
        mReflectionTexture->colorTexture()->setFilter(true);
        mOldReflectionTextureSize = TextureSize;
        eng::ShaderGlobals::setTexture(kTexture, mReflectionTexture->colorTexture());
    }
    // Made once and reused, so its sky and renderer index date from the first draw until
    // DisposeCreatedRes removes it.
    if (!mReflectionCamera.get()) {
        eng::Object* o = eng::Object::create("MirrorReflection Camera for " + camera.object()->name());
        if (eng::Object* plane = mReflectionPlane.get()) {
            o->transform().setPosition(plane->transform().position());
            o->transform().setRotation(plane->transform().rotation());
        }
        // A camera that clears to a sky box lends its sky to the reflection.
        if (camera.clearFlags == eng::Camera::Clear::Skybox)
            if (const auto* sky = camera.object()->getComponent<eng::Skybox>(); sky && sky->material)
                o->addComponent<eng::Skybox>()->material = sky->material;
        auto* cam = o->addComponent<eng::Camera>();
        cam->setEnabled(false);  // drawn by hand
        cam->isMain = false;
        cam->cameraType = eng::Camera::Type::Reflection;
        if (mirrorReflectionRendererIndex > 0) {
            cam->renderPostProcessing = false;
            cam->renderShadows = false;
            cam->rendererIndex = mirrorReflectionRendererIndex;
        }
        mReflectionCamera = cam;
    }
}

void CMirrorReflectionMgr::BeginCameraRendering(eng::Camera& camera) {
    CMirrorReflection* plane = GetReflectionPlane();
    if (!plane) return;
    // Scene view cameras get a reflection without being the target. Other cameras must be the
    // target, which also turns away the reflection camera itself as long as it is not chosen as
    // one.
    if (camera.cameraType != eng::Camera::Type::SceneView) {
        eng::Camera* target = TargetCamera();
        if (!target || target != &camera) return;
    }
    CreateMirrorObjects(camera);
    eng::Camera* refl = mReflectionCamera.get();
    refl->clearFlags = camera.clearFlags;
    refl->clearColor = camera.clearColor;
    refl->fogSky = camera.fogSky;
    refl->nearClip = camera.nearClip;
    refl->farClip = camera.farClip;
    refl->orthographic = camera.orthographic;
    refl->fieldOfView = camera.fieldOfView;
    refl->aspectOverride = camera.aspect();
    refl->orthographicSize = camera.orthographicSize;
    refl->lensShift = camera.lensShift;

    // Always about a horizontal plane through the plane object.
    const glm::vec3 p = plane->transform().position();
    const glm::vec3 n(0.f, 1.f, 0.f);
    // The offset lifts the mirror: with the plane at y = 2 and offset 0.07 it lies at 2.07, and an
    // eye at y = 5 lands at 4.14 - 5 = -0.86.
    const glm::vec4 reflectionPlane(n, -glm::dot(n, p) - ClipPlaneOffset);
    const glm::mat4 R = CalculateReflectionMatrix(reflectionPlane);

    // World points are mirrored first, then seen by the source camera. This must come before the
    // clip plane, which is built from refl->viewMatrix().
    refl->setWorldToCameraMatrix(camera.viewMatrix() * R);
    // Nothing below the mirror shows in it.
    refl->setClipPlane(CameraSpacePlane(refl->viewMatrix(), p, n, 1.f));
    refl->cullingMask = ReflectLayers;
    refl->targetTexture = mReflectionTexture;

    // Mirroring reverses triangle winding, so the culling side is swapped for the draw. Flipping
    // the current state also works if it was already inverted, and the old value is put back at
    // the end.
    const bool wasInverted = eng::Device::invertCulling();
    eng::Device::setInvertCulling(!wasInverted);
    const glm::vec3 eye = camera.position();
    refl->transform().setPosition(glm::vec3(R * glm::vec4(eye, 1.f)));
    const glm::vec3 e = camera.transform().eulerAngles();
    refl->transform().setEulerAngles({0.f, e.y, e.z});
    if (eng::Renderer* r = eng::Renderer::instance()) {
        r->renderCamera(*refl, mReflectionTexture.get());
        // The smaller levels are made after the draw, or they would still hold the previous
        // picture.
        mReflectionTexture->colorTexture()->generateMips();
    }
    refl->transform().setPosition(eye);
    eng::Device::setInvertCulling(wasInverted);
}
