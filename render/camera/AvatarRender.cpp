/*
 * Draws one model at a time into an off-screen texture by moving it between layers. Open puts the
 * speaker on the light-stage layer, the one layer the camera and its light are masked to, and
 * Close or the next Open returns it to the avatar layer. The two anchors found or made by Open are
 * held as references: their positions give the camera's pose, and the focus anchor's parent tells
 * which object to put back. lateUpdate reads the anchors again through UpdateCamera, so the view
 * follows a moving speaker.
 */
#include "render/camera/AvatarRender.h"

#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "core/singleton/KeptComponent.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/Object.h"

INSTALL_SERVICE(StoryPortrait, [] { return static_cast<StoryPortrait*>(AvatarRender::Instance()); })

AvatarRender* AvatarRender::Instance() {
    return KeptComponent(s_instance, "AvatarRenderCamera", [](AvatarRender& r) { r.Build(); });
}

void AvatarRender::Build() {
    AvatarRender* render = this;
    eng::Object* root = object();
    // With a depth buffer: without one the speaker's own parts would not hide each other.
    render->m_rt = std::make_shared<eng::RenderTarget>(textureSize, textureSize, eng::TextureFormat::RGBA8,
                                                       eng::TextureFormat::Depth24Stencil8, "AvatarRender");

    eng::Object* go = eng::Object::create("Camera", root);
    // Inactive until Open, so nothing is drawn before there is a speaker.
    go->setActive(false);
    auto* camera = go->addComponent<eng::Camera>();
    camera->cullingMask = eng::Camera::layerBit(BattleBase::layer_lightStage);
    camera->clearFlags = eng::Camera::Clear::Color;
    camera->clearColor = glm::vec4(0.f);
    camera->renderShadows = false;
    camera->renderPostProcessing = false;
    camera->rendererIndex = lightStageRendererIndex;
    camera->isMain = false;
    // Drawn before the game's view and left out by the frame's copy passes.
    camera->cameraType = eng::Camera::Type::Preview;
    camera->depth = -100;
    camera->fieldOfView = 30.f;
    camera->targetTexture = render->m_rt;
    render->m_camera = camera;

    auto* light = go->addComponent<eng::Light>();
    light->cullingMask = camera->cullingMask;
    light->shadows = false;
    light->color = glm::vec4(1.f, 0.96f, 0.9f, 1.f);
    light->intensity = 1.15f;
    light->ambientColor = glm::vec4(0.55f, 0.55f, 0.65f, 1.f);
}

eng::Object* AvatarRender::cameraObject() const {
    eng::Camera* camera = m_camera.get();
    return camera ? camera->object() : nullptr;
}

void AvatarRender::Open(eng::Object* rootTransform) {
    // Covers a change of speaker without a Close between: the earlier one leaves the light stage
    // first, so two models never share the picture.
    if (eng::Object* previous = forcusPos.get(); previous && previous->parent())
        BattleTool::SetLayer(previous->parent(), BattleBase::layer_avatar);
    if (!rootTransform) return;
    // An anchor the model already has is kept. One made here is found by its name at the next
    // Open, so repeated calls add no duplicates.
    eng::Object* focus = rootTransform->findChild("forcusPos");
    if (!focus) {
        focus = eng::Object::create("forcusPos", rootTransform);
        focus->transform().setLocalPosition(glm::vec3(0.f, forcusHeight, 0.f));
    }
    eng::Object* place = rootTransform->findChild("cameraPos");
    if (!place) {
        place = eng::Object::create("cameraPos", rootTransform);
        place->transform().setLocalPosition(defaultCameraPos);
    }
    forcusPos = focus;
    cameraPos = place;
    BattleTool::SetLayer(rootTransform, BattleBase::layer_lightStage);
    // Placed before it is switched on, so the first picture is not taken from the previous
    // speaker's pose.
    UpdateCamera();
    if (eng::Object* go = cameraObject()) go->setActive(true);
}

void AvatarRender::UpdateCamera() {
    eng::Object* place = cameraPos.get();
    eng::Object* focus = forcusPos.get();
    eng::Object* go = cameraObject();
    // Without a place anchor the camera keeps its last pose; without a focus it still moves but
    // keeps its direction.
    if (!place || !go) return;
    go->transform().setPosition(place->transform().position());
    // With both default anchors under an unturned, unscaled root this is (0, 1.35, 0) - (0.31,
    // 1.7, 1.44) = (-0.31, -0.35, -1.44): towards the speaker and slightly down.
    if (focus) go->transform().lookAlong(focus->transform().position() - place->transform().position());
}

void AvatarRender::Close() {
    if (eng::Object* go = cameraObject()) go->setActive(false);
    if (eng::Object* focus = forcusPos.get(); focus && focus->parent())
        BattleTool::SetLayer(focus->parent(), BattleBase::layer_avatar);
}
