#pragma once
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderPass.h"
#include "engine/gfx/Texture.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>

namespace eng {
class Material;
class RenderTarget;
} // namespace eng

// A full-screen material pass before post-processing: the camera's colour goes through the
// material into a temporary target and back. It runs only while the state table switches its
// feature's name on. Besides the camera colour ("_MainTex") the material gets the camera depth
// ("_CameraDepthTexture"); the globals "c_CameraInvProjection" and "c_MATRIX_I_V" are set
// before it draws.
class CustomPostProcessPass : public eng::RenderPass {
public:
    struct CameraData {
        glm::mat4 view{1.f};
        glm::mat4 projection{1.f};
        eng::Camera::Type cameraType = eng::Camera::Type::Game;
    };
    struct TargetDescriptor {
        int width = 0;
        int height = 0;
        eng::TextureFormat format = eng::TextureFormat::RGBA8;
    };

    // On/off per feature name, for the whole process.
    static inline std::unordered_map<std::string, bool> cPostProcessStateDic;

    std::shared_ptr<eng::Material> targetMat;
    TargetDescriptor m_RTDescriptor;
    eng::RenderTarget* source = nullptr;
    CameraData m_CameraData;
    std::string m_ProfilerTag = "CustomPostProcessFeature";
    int mainTexId = -1;

    CustomPostProcessPass() : RenderPass(eng::PassEvent::BeforePostProcessing) {}

    // Once per camera per frame, while the camera's passes are queued.
    void Setup(eng::RenderContext& ctx, std::shared_ptr<eng::Material> material, const std::string& featureName);
    void execute(eng::RenderContext& ctx) override;

    // Whether the pass draws for this camera now.
    bool ShouldRun() const;
};
