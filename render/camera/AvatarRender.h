#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/story/StoryPortrait.h"

#include <glm/glm.hpp>
#include <memory>

namespace eng {
class Camera;
class Object;
class RenderTarget;
} // namespace eng

// The story's portrait camera: a hidden camera with its own light that sees only the light
// stage and draws the current speaker into a 512 x 512 picture. The speaker's anchors
// "forcusPos" (aim) and "cameraPos" (place) under its root are made when missing.
class AvatarRender : public eng::Component, public StoryPortrait {
public:
    static constexpr int textureSize = 512;
    // The pipeline's renderer of the light stage (Render/LightStageRenderer): none of the game
    // view's passes, so only the speaker covers the picture's transparent clear.
    static constexpr int lightStageRendererIndex = 3;
    // Where missing anchors are made, under the speaker's root.
    static constexpr float forcusHeight = 1.35f;
    static inline const glm::vec3 defaultCameraPos{0.31f, 1.7f, 1.44f};

    // The portrait camera, made with its object "AvatarRenderCamera" (kept across loads) on first use.
    static AvatarRender* Instance();

    eng::Ref<eng::Camera> m_camera;
    std::shared_ptr<eng::RenderTarget> m_rt;
    eng::Ref<eng::Object> forcusPos;
    eng::Ref<eng::Object> cameraPos;

    void Open(eng::Object* rootTransform) override;
    void Close() override;
    std::shared_ptr<eng::RenderTarget> Texture() override { return m_rt; }
    void UpdateCamera();

protected:
    void lateUpdate() override { UpdateCamera(); }

private:
    // The render target, the camera and its light, on the new instance.
    void Build();
    // The camera's object "Camera".
    eng::Object* cameraObject() const;
    static inline eng::Ref<AvatarRender> s_instance;
};
