#pragma once
#include "core/singleton/SingleClass.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {
class Camera;
class RenderTarget;
} // namespace eng

// Marks a reflection plane: while enabled, the target camera (the main camera unless set)
// gets a mirrored copy of its view drawn into "_PlanarReflectionTexture" before it draws.
// Template fields: "IsReflectionPlane", "mTextureSize", "mClipPlaneOffset", "mReflectLayers"
// (mask or layer list), "mTargetCamera" (a $ref to a camera), "ReflectionRendererIndex".
class CMirrorReflection : public eng::Component {
public:
    bool IsReflectionPlane = true;
    int mTextureSize = 512;
    float mClipPlaneOffset = 0.07f;
    uint32_t mReflectLayers = 0;
    eng::Ref<eng::Camera> mTargetCamera;
    int ReflectionRendererIndex = 2;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
};

// The one reflection system of the process: subscribed to the renderer's per-camera start while
// switched on and at least one plane is enabled (global keyword "_PLANAR_REFLECTION_GLOBAL_ON").
class CMirrorReflectionMgr : public Utility::SingleClass<CMirrorReflectionMgr> {
public:
    static CMirrorReflectionMgr& Instance() { return instance(); }
    ~CMirrorReflectionMgr();

    bool OpenMirrorReflection() const { return mOpenMirrorReflection; }
    void setOpenMirrorReflection(bool on);

    int TextureSize = 512;
    float ClipPlaneOffset = 0.07f;
    uint32_t ReflectLayers = 0;
    eng::Ref<eng::Camera> mTargetCamera;
    int mirrorReflectionRendererIndex = -1;
    eng::Ref<eng::Object> mReflectionPlane;
    eng::Ref<eng::Camera> mReflectionCamera;
    std::shared_ptr<eng::RenderTarget> mReflectionTexture;
    int mOldReflectionTextureSize = 0;
    bool mRegisterRenderEvent = false;
    std::vector<eng::Ref<CMirrorReflection>> mCMirrorReflectionList;

    // mTargetCamera if set, else the main camera.
    eng::Camera* TargetCamera() const;

    void AddCMirrorReflection(CMirrorReflection* plane);
    void RemoveCMirrorReflection(CMirrorReflection* plane);
    void RegisterRenderEvent();
    void UnRegisterRenderEvent();
    void DisposeCreatedRes();
    // The first listed plane that exists and is a reflection plane; copies its values here.
    CMirrorReflection* GetReflectionPlane();

    void BeginCameraRendering(eng::Camera& camera);
    void CreateMirrorObjects(eng::Camera& camera);

    // The reflection about the plane (n, d): n.x + d = 0.
    static glm::mat4 CalculateReflectionMatrix(const glm::vec4& plane);
    // The plane through pos + normal * ClipPlaneOffset in the view space of worldToCamera,
    // its kept side towards normal * sideSign.
    glm::vec4 CameraSpacePlane(const glm::mat4& worldToCamera, const glm::vec3& pos, const glm::vec3& normal,
                               float sideSign) const;

private:
    bool mOpenMirrorReflection = true;
    int m_callback = 0;
};
