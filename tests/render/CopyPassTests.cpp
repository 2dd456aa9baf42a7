/*
 * Draws a small scene with the render features of the game's renderer asset and checks what the
 * copy passes produce. The passes hand over their results through static members and shader
 * globals, so the fixture clears the static ones before and after each test. The depth copy, the
 * capture calls and the scene target are checked once the frame is done. The colour copy is gone
 * by then, so a probe feature queues its own pass and reads the pixels back during the frame.
 */
#include "render/screen/ScreenEffects.h"
#include "support/GfxFixture.h"
#include "engine/anim/ModelAsset.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/RenderContext.h"
#include "engine/gfx/RenderFeature.h"
#include "engine/gfx/RenderPass.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/object/Object.h"
#include "render/copy/CopyOTRenderTexturePass.h"
#include "render/copy/FrameDepthCopyRenderFeature.h"
#include "render/copy/FrameDepthCopyRenderPass.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/resource/Resources.h"

#include <memory>
#include <vector>

using namespace eng;

namespace {
// The floor seen from above its edge: floor below, the clear colour above.
class CopyPassTest : public testing_support::GfxFixture {
protected:
    void SetUp() override {
        GfxFixture::SetUp();
        // The depth copy and the hook are static and outlive a test, so leftovers from an earlier
        // one must go before a camera draws.
        FrameDepthCopyRenderPass::Reset();
        ScreenCaptureHook::action_capturing = nullptr;
        auto features = eng::Resources::load<eng::RendererAsset>("Render/GameRenderer");
        ASSERT_TRUE(features);
        // A failed assertion in SetUp keeps the test body from running, so no test goes on without
        // the passes it checks.
        ASSERT_GT(features->addTo(*eng::Renderer::instance()), 0);
        // The depth copy is off in the asset (nothing of the game reads it).
        for (auto& f : Renderer::instance()->features())
            if (dynamic_cast<FrameDepthCopyRenderFeature*>(f.get())) f->active = true;
        camera = Object::create("Camera")->addComponent<Camera>();
        camera->transform().setPosition({0.f, 1.5f, -6.f});
        // The view falls 0.1 for each unit forward: from 1.5 up, the centre ray meets height 0
        // after 15 units, at z = 9. Low rows of the image see the floor, high rows the clear
        // colour.
        camera->transform().lookAlong({0.f, -0.1f, 1.f});
        camera->clearColor = glm::vec4(0.1f, 0.2f, 0.9f, 1.f);
        Object::create("Sun")->addComponent<Light>()->transform().lookAlong({-0.3f, -1.f, 0.5f});
        auto floor = ModelAsset::load("Models/Floor/Floor");
        ASSERT_TRUE(floor);
        floor->instantiate();
    }
    void TearDown() override {
        // The test's hook holds a reference to a local vector that no longer exists here, so it
        // must not stay armed.
        ScreenCaptureHook::action_capturing = nullptr;
        FrameDepthCopyRenderPass::Reset();
        GfxFixture::TearDown();
    }
    // The red channel of a depth texture, drawn into a colour target.
    static Image depthPixels(Texture& depth, int w, int h) {
        // With eight bits a channel, depths from about 0.998 up round to 255, so a test for
        // "nearer" needs geometry well in front of the far plane.
        RenderTarget out(w, h, TextureFormat::RGBA8, std::nullopt);
        Renderer::instance()->blitTexture(&depth, &out);
        return out.read();
    }
    Camera* camera = nullptr;
};

// Reads the frame's copy right after the copy pass.
struct OtProbe : RenderFeature {
    struct Pass : RenderPass {
        OtProbe* owner;
        explicit Pass(OtProbe* o) : RenderPass(PassEvent::AfterTransparents + 3), owner(o) {}
        void execute(RenderContext& ctx) override {
            std::shared_ptr<Texture> ot = ShaderGlobals::getTexture("_OpaqueTransparentRT");
            // A missing copy is recorded as size 0 by 0, so the number of entries still tells how
            // often the pass ran.
            owner->sizes.push_back(ot ? glm::ivec2(ot->width(), ot->height()) : glm::ivec2(0));
            if (ot) owner->copy = ot->read();
            // Read at the same moment as the copy, so passes that draw later cannot make the two
            // differ.
            owner->camera = ctx.target()->read();
        }
    } pass{this};
    std::vector<glm::ivec2> sizes;
    Image copy, camera;
    // The queue gets a plain pointer; the pass is a member, so it lives as long as the feature.
    void addPasses(RenderContext&, std::vector<RenderPass*>& queue) override { queue.push_back(&pass); }
};
} // namespace

TEST_F(CopyPassTest, TheColourCopyHoldsTheFrameAsDrawnSoFar) {
    auto owned = std::make_unique<OtProbe>();
    // Kept because the renderer takes ownership of the feature below.
    OtProbe* probe = owned.get();
    Renderer::instance()->addFeature(std::move(owned));
    frames(1);
    ASSERT_EQ(probe->sizes.size(), 1u);
    EXPECT_EQ(probe->sizes[0], glm::ivec2(kWidth, kHeight));
    ASSERT_EQ(probe->copy.width(), probe->camera.width());
    // Near the bottom, near the top and at the left edge: a copy turned upside down would swap the
    // first two.
    for (glm::ivec2 p : {glm::ivec2(kWidth / 2, 5), glm::ivec2(kWidth / 2, kHeight - 5), glm::ivec2(3, kHeight / 2)})
        EXPECT_EQ(probe->copy.at(p.x, p.y), probe->camera.at(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_FALSE(ShaderGlobals::getTexture("_OpaqueTransparentRT")) << "released with the camera's frame";
}

TEST_F(CopyPassTest, AnArmedHookIsCalledOnceByTheNextCameraThatRunsThePass) {
    std::vector<int> calls;
    auto arm = [&calls](int id) {
        ScreenCaptureHook::action_capturing = [&calls, id](RenderContext&, Camera&, RenderTarget& source,
                                                           const CaptureTargetDesc& desc, float scale) {
            calls.push_back(id);
            EXPECT_EQ(glm::ivec2(desc.width, desc.height), glm::ivec2(source.width(), source.height()));
            EXPECT_FLOAT_EQ(scale, 1.f);
            ScreenCaptureHook::action_capturing = nullptr;  // one arming, one capture
        };
    };
    arm(1);
    arm(2);  // armed twice before a frame: the last one counts
    auto* second = Object::create("Second")->addComponent<Camera>();
    second->depth = 5;
    second->transform().setPosition({0.f, 3.f, -6.f});
    frames(1);
    // Both cameras draw in this frame, so a hook that stayed armed would give {2, 2}, and a queue
    // of hooks {1, 2}.
    EXPECT_EQ(calls, std::vector<int>{2}) << "the second camera finds the hook cleared";
    frames(1);
    EXPECT_EQ(calls, std::vector<int>{2});
}

TEST_F(CopyPassTest, TheDepthCopyKeepsTheFirstCamerasSizeAndHoldsItsDepth) {
    frames(1);
    RenderTarget* copy = FrameDepthCopyRenderPass::frameDepthTexture();
    ASSERT_TRUE(copy);
    EXPECT_EQ(glm::ivec2(copy->width(), copy->height()), glm::ivec2(kWidth, kHeight));
    EXPECT_EQ(ShaderGlobals::getTexture("m_FrameDepthTexture"), copy->depthTexture());
    const Image depth = depthPixels(*copy->depthTexture(), kWidth, kHeight);
    // Row 0 is the bottom of the image, so this row lies near the top.
    EXPECT_EQ(depth.at(kWidth / 2, kHeight - 3).r, 255) << "the sky is at the far plane";
    EXPECT_LT(depth.at(kWidth / 2, 3).r, 255) << "the floor is nearer";

    // A camera of another size draws scaled into the same texture.
    RenderTarget small(40, 30);
    Renderer::instance()->renderCamera(*camera, &small);
    EXPECT_EQ(FrameDepthCopyRenderPass::frameDepthTexture(), copy);
    EXPECT_EQ(glm::ivec2(copy->width(), copy->height()), glm::ivec2(kWidth, kHeight));
    const Image scaled = depthPixels(*copy->depthTexture(), kWidth, kHeight);
    EXPECT_LT(scaled.at(kWidth / 2, 3).r, 255);
}

TEST_F(CopyPassTest, TheDepthToColourPassShowsTheDepthBuffer) {
    for (auto& f : Renderer::instance()->features())
        if (f->name == "CopyDepthToColorTextureFeature") f->active = true;
        // The occlusion and the volumetric light would darken and brighten what it shows.
        else if (dynamic_cast<SSAO_FinalRenderFeature*>(f.get()) || dynamic_cast<VolumetricPassFeature*>(f.get())) f->active = false;
    frames(1);
    const Image screen = Renderer::instance()->sceneTarget()->read();
    const Image depth = depthPixels(*Renderer::instance()->sceneTarget()->depthTexture(), kWidth, kHeight);
    for (int y : {3, kHeight / 2, kHeight - 3})
        EXPECT_EQ(screen.at(kWidth / 2, y).r, depth.at(kWidth / 2, y).r) << "row " << y;
    // The clear colour has 0.1 red and 0.9 blue, so full red without blue cannot be left over from
    // it.
    EXPECT_EQ(screen.at(kWidth / 2, kHeight - 3).r, 255) << "far: full red";
    EXPECT_EQ(screen.at(kWidth / 2, kHeight - 3).b, 0) << "the clear colour is gone";
}
