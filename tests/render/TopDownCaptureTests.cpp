#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "engine/resource/Resources.h"
#include "render/topdown/GPU_ClusterUnitDriver.h"
#include "support/GfxFixture.h"

using eng::Object;

namespace {
class TopDownTest : public testing_support::GfxFixture {
protected:
    GPU_ClusterUnitDriver* driver(glm::vec3 at, glm::vec3 size, bool withRenderer) {
        Object* o = Object::create("Area");
        o->setActive(false);
        o->transform().setPosition(at);
        auto* d = o->addComponent<GPU_ClusterUnitDriver>();
        d->mbounds.size = size;
        d->resolution = 64;
        if (withRenderer) d->topDownRenderData = eng::Resources::load<eng::RendererAsset>("Render/TopDownRenderer");
        d->mat_renderArea = std::make_shared<eng::Material>(eng::Shader::find("Unlit"));
        o->setActive(true);
        return d;
    }
    // A coloured box standing on the ground at (x, z).
    static void block(float x, float z, glm::vec4 colour) {
        Object* o = Object::create("Block");
        o->transform().setPosition({x, 0.5f, z});
        eng::MeshBuilder mb;
        mb.box({2, 1, 2}, {1, 1, 1, 1});
        auto* r = o->addComponent<eng::MeshRenderer>();
        r->setMesh(mb.build("Block"));
        auto m = std::make_shared<eng::Material>(eng::Shader::find("Unlit"));
        m->setColor("_Color", colour);
        r->setSharedMaterial(m);
    }
};
} // namespace

// Box (40, 10, 20) around (5, 2, -3): orthographic size 20, far clip 11, the camera 6 above the
// box centre looking straight down; "areaMaxHeigh" is the centre's height less the near clip.
TEST_F(TopDownTest, CameraFramesTheBoxFromAbove) {
    GPU_ClusterUnitDriver* d = driver({5, 2, -3}, {40, 10, 20}, false);
    eng::Camera* cam = d->topDownCamera.get();
    ASSERT_NE(cam, nullptr);
    EXPECT_FALSE(cam->object()->activeSelf());
    EXPECT_EQ(cam->object()->name(), "TopDownCamera");
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 20.f);
    EXPECT_FLOAT_EQ(cam->farClip, 11.f);
    EXPECT_NEAR(glm::distance(cam->transform().position(), glm::vec3(5, 8, -3)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(cam->forward(), glm::vec3(0, -1, 0)), 0.f, 1e-5f);
    EXPECT_FLOAT_EQ(d->mat_renderArea->getFloat("areaMaxHeigh"), 2.f - cam->nearClip);
    EXPECT_EQ(cam->rendererIndex, 0);  // no configuration: the default renderer
    EXPECT_EQ(GPU_ClusterUnitDriver::BoundsToUV(d->mbounds, d->transform()), glm::vec4(-15, -13, 1.f / 40.f, 0));
}

// The capture sees what stands in the box: a red block left of the centre, a blue one right.
// The configuration is in the renderer list only during the capture; enabling again reuses
// the camera and replaces the picture.
TEST_F(TopDownTest, CapturesTheAreaOnceWithItsOwnRenderer) {
    block(-5, 0, {1, 0, 0, 1});
    block(5, 0, {0, 0, 1, 1});
    GPU_ClusterUnitDriver* d = driver({0, 0, 0}, {20, 6, 20}, true);
    ASSERT_NE(d->topDownRenderData, nullptr);
    EXPECT_EQ(d->topDownCamera->rendererIndex, 1);
    EXPECT_TRUE(eng::Renderer::instance()->rendererDataList().empty());
    ASSERT_NE(d->runtimeAreaBuffer, nullptr);
    EXPECT_EQ(d->runtimeAreaBuffer->name(), "TopDownCamera_RT");
    const eng::Image img = d->runtimeAreaBuffer->read();
    ASSERT_EQ(img.width(), 64);
    // World x -5 is a quarter across; the camera's right is +x.
    EXPECT_GT(img.color(16, 32).r, 0.9f);
    EXPECT_GT(img.color(48, 32).b, 0.9f);
    EXPECT_EQ(img.color(32, 5).a, 0.f);  // empty ground clears to nothing

    eng::Camera* cam = d->topDownCamera.get();
    auto first = d->runtimeAreaBuffer;
    d->object()->setActive(false);
    d->object()->setActive(true);
    EXPECT_EQ(d->topDownCamera.get(), cam);
    EXPECT_NE(d->runtimeAreaBuffer, first);
}
