/*
 * Wraps the engine fixture's start and stop in the life of a hidden window, and builds a small lit
 * scene for drawing tests. cameraBeforeOrigin gives the view and its light, whiteBox a body to put
 * in front of it.
 */
#include "support/GfxFixture.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Object.h"

namespace testing_support {

void GfxFixture::SetUp() {
    // The window first: the engine's systems start on it.
    app = std::make_unique<eng::App>();
    eng::AppConfig cfg;
    cfg.hidden = true;
    cfg.width = kWidth;
    cfg.height = kHeight;
    // A failed assertion leaves this method at once, so the engine is not started without a
    // window.
    ASSERT_TRUE(app->init(cfg));
    EngineFixture::SetUp();
}

void GfxFixture::TearDown() {
    // Components and GPU objects go while the context still lives.
    EngineFixture::TearDown();
    app.reset();
}

eng::Camera* GfxFixture::cameraBeforeOrigin(const glm::vec4& clear) {
    auto* camera = eng::Object::create("Camera")->addComponent<eng::Camera>();
    camera->transform().setPosition({0.f, 0.f, -6.f});
    camera->transform().lookAlong({0.f, 0.f, 1.f});
    camera->clearColor = clear;
    // Tilted downwards, the light reaches the tops of things as well as the sides facing the
    // camera.
    eng::Object::create("Sun")->addComponent<eng::Light>()->transform().lookAlong({0.f, -0.5f, 1.f});
    return camera;
}

eng::Object* GfxFixture::whiteBox(const glm::vec3& size, const std::string& material, const glm::vec3& at) {
    auto* o = eng::Object::create("Box");
    o->transform().setPosition(at);
    auto* r = o->addComponent<eng::MeshRenderer>();
    eng::MeshBuilder b;
    b.box(size, glm::vec4(1.f));
    r->setMesh(b.build("box"));
    r->setSharedMaterials({eng::Material::load(material)});
    return o;
}

} // namespace testing_support
