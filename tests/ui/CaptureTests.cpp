/*
 * Exercises the two ways of capturing the screen on a small rendered scene. The blurred backdrop
 * works by request: a request arms the tool, the next rendered frame is copied, and the frame
 * after that hands one shared texture to everyone waiting. The screenshot runs as a task and
 * points the main camera and those stacked on it at one render target until ResetCameraState is
 * called. The capturing hook and the runtime tool are static, so the fixture clears them around
 * each test.
 */
#include "support/GfxFixture.h"
#include "engine/anim/ModelAsset.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "render/copy/CopyOTRenderTextureFeature.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/resource/Resources.h"
#include "ui/capture/RuntimeScreenCaptureTool.h"
#include "ui/capture/ScreenCaptureTool.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
// An empty component that exists only to have a task runner for the screenshot.
struct ShotHost : eng::Component {};

// A floor under a blue sky: one sharp horizon to blur.
class CaptureTest : public testing_support::GfxFixture {
protected:
    void SetUp() override {
        GfxFixture::SetUp();
        // Static state could carry over from an earlier test, so the hook and the tool are cleared
        // before the scene is built.
        ScreenCaptureHook::action_capturing = nullptr;
        RuntimeScreenCaptureTool::instance.reset();
        auto features = eng::Resources::load<eng::RendererAsset>("Render/GameRenderer");
        ASSERT_TRUE(features);
        // The renderer needs the game's own features, as the copy of the camera's frame is made by
        // one of them.
        ASSERT_GT(features->addTo(*eng::Renderer::instance()), 0);
        auto* camera = eng::Object::create("Camera")->addComponent<eng::Camera>();
        camera->transform().setPosition({0.f, 1.5f, -6.f});
        camera->transform().lookAlong({0.f, -0.1f, 1.f});
        camera->clearColor = glm::vec4(0.1f, 0.2f, 0.9f, 1.f);
        eng::Object::create("Sun")->addComponent<eng::Light>()->transform().lookAlong({-0.3f, -1.f, 0.5f});
        auto floor = eng::ModelAsset::load("Models/Floor/Floor");
        ASSERT_TRUE(floor);
        floor->instantiate();
        tool = RuntimeScreenCaptureTool::Instance();
    }
    void TearDown() override {
        ScreenCaptureHook::action_capturing = nullptr;
        // Released before the base fixture is torn down, so the tool does not outlive what the
        // base set up.
        RuntimeScreenCaptureTool::instance.reset();
        GfxFixture::TearDown();
    }
    // A request that records what it was given, in order.
    RuntimeScreenCaptureTool::Callback record(int id) {
        // The callback refers to the fixture through this, and moving the texture in makes served
        // an owner of it.
        return [this, id](std::shared_ptr<eng::Texture> t) { served.emplace_back(id, std::move(t)); };
    }
    // The largest step between two neighbouring rows of a column.
    static int sharpest(const eng::Image& img, int x) {
        int best = 0;
        for (int y = 1; y < img.height(); ++y) best = std::max(best, std::abs(int(img.at(x, y).b) - int(img.at(x, y - 1).b)));
        return best;
    }
    RuntimeScreenCaptureTool* tool = nullptr;
    std::vector<std::pair<int, std::shared_ptr<eng::Texture>>> served;
};
} // namespace

TEST_F(CaptureTest, RequestsBeforeACaptureShareItInOrderAndItIsBlurred) {
    // All three requests come before the frame that captures, so a single copy has to serve them.
    tool->GetScreenCaptureBlur(record(1));
    tool->GetScreenCaptureBlur(record(2));
    tool->GetScreenCaptureBlur(record(3));
    frames(1);  // the camera's frame is copied
    EXPECT_FALSE(tool->armed());
    EXPECT_TRUE(served.empty()) << "delivered a frame later";
    frames(1);
    ASSERT_EQ(served.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(served[i].first, i + 1);
    ASSERT_TRUE(served[0].second);
    // Comparing the pointers shows that the texture is shared and not copied for each request.
    EXPECT_EQ(served[1].second, served[0].second);
    EXPECT_EQ(served[2].second, served[0].second);
    EXPECT_EQ(glm::ivec2(served[0].second->width(), served[0].second->height()), glm::ivec2(kWidth, kHeight));

    const eng::Image scene = eng::Renderer::instance()->sceneTarget()->read();
    const eng::Image blurred = served[0].second->read();
    // Guards the comparison below: with hardly any edge in the scene, halving it would prove
    // nothing about the blur.
    ASSERT_GT(sharpest(scene, kWidth / 2), 40) << "the scene has a horizon";
    EXPECT_LT(sharpest(blurred, kWidth / 2), sharpest(scene, kWidth / 2) / 2) << "the backdrop is blurred";
}

TEST_F(CaptureTest, ARequestBetweenCaptureAndDeliveryIsServedAndArmsAgain) {
    tool->GetScreenCaptureBlur(record(1));
    frames(1);  // captured
    // The copy for the first request exists but has not been handed out. This request joins those
    // waiting for it and also arms a further capture.
    tool->GetScreenCaptureBlur(record(2));  // before the delivery
    EXPECT_TRUE(tool->armed());
    frames(1);  // delivery to both; this frame captures again
    ASSERT_EQ(served.size(), 2u);
    EXPECT_EQ(served[0].second, served[1].second);
    EXPECT_FALSE(tool->armed()) << "the second arming was taken by this frame";
    // A weak pointer watches the texture without keeping it alive.
    std::weak_ptr<eng::Texture> first = served[0].second;
    frames(1);  // the second capture finds nobody waiting
    EXPECT_EQ(served.size(), 2u);
    // Drops the test's own shares. If the tool still held the first capture, the weak pointer
    // would not expire.
    served.clear();
    EXPECT_TRUE(first.expired()) << "a capture nobody holds is freed";
}

TEST_F(CaptureTest, TheScaleOfTheCopyFeatureSizesTheCapture) {
    auto* renderer = eng::Renderer::instance();
    for (auto& f : renderer->features())
        if (auto* copy = dynamic_cast<CopyOTRenderTextureFeature*>(f.get())) {
            copy->rt_scale = 0.5f;
            // Called again after the scale changes, so the feature rebuilds what it derives from
            // it.
            copy->create();
        }
    tool->GetScreenCaptureBlur(record(1));
    // One frame to capture and one to deliver.
    frames(2);
    ASSERT_EQ(served.size(), 1u);
    ASSERT_TRUE(served[0].second);
    EXPECT_EQ(glm::ivec2(served[0].second->width(), served[0].second->height()), glm::ivec2(kWidth / 2, kHeight / 2));
}

TEST_F(CaptureTest, WithNoCameraDrawingTheRequestsAreServedWithNone) {
    // Loops over a copy of the list, because disabling a camera may change the active list while
    // it is being walked.
    for (eng::Camera* c : std::vector<eng::Camera*>(eng::Camera::active())) c->setEnabled(false);
    tool->GetScreenCaptureBlur(record(1));
    frames(1);
    EXPECT_TRUE(served.empty());
    frames(1);
    ASSERT_EQ(served.size(), 1u);
    // The request is still answered, with a null texture, so a callback must be ready for one. It
    // is answered once and does not stay armed.
    EXPECT_FALSE(served[0].second);
    EXPECT_FALSE(tool->armed());
}

TEST_F(CaptureTest, TheBlurScratchFollowsTheHighDynamicRangeChoice) {
    using F = eng::TextureFormat;
    struct Case {
        bool hdr, packedRenderable;
        F expected;
    };
    // The second flag matters only with high dynamic range: the packed format is chosen when it
    // can be drawn into, and RGBA16F otherwise. Without high dynamic range the result is RGBA8 in
    // both cases.
    for (const Case& c : {Case{false, false, F::RGBA8}, Case{false, true, F::RGBA8}, Case{true, true, F::R11G11B10F},
                          Case{true, false, F::RGBA16F}}) {
        SCOPED_TRACE(::testing::Message() << "hdr " << c.hdr << ", 11-11-10 renderable " << c.packedRenderable);
        EXPECT_EQ(ScreenCaptureTool::ScratchFormat(c.hdr, c.packedRenderable), c.expected);
    }
    EXPECT_FALSE(ScreenCaptureTool::IsHighDynamicRange(F::RGBA8));
    EXPECT_TRUE(ScreenCaptureTool::IsHighDynamicRange(F::RGBA16F));
    EXPECT_TRUE(ScreenCaptureTool::IsHighDynamicRange(F::R11G11B10F));
    EXPECT_TRUE(eng::Device::packedFloatRenderable()) << "llvmpipe draws into 11-11-10";
}

// A screenshot is the main camera's size and holds what the cameras stacked on it draw.
TEST_F(CaptureTest, AScreenshotDrawsTheStackedCamerasIntoTheMainCamerasSize) {
    eng::Camera* main = eng::Camera::main();
    ASSERT_TRUE(main);
    constexpr int kOverlayLayer = 20;
    // With nothing drawn by the main camera, any floor in the picture must come from the overlay.
    main->cullingMask = 0; // the main camera draws only its sky
    auto* overlay = eng::Object::create("Overlay")->addComponent<eng::Camera>();
    overlay->transform().setPosition(main->transform().position());
    overlay->transform().setRotation(main->transform().rotation());
    overlay->depth = main->depth + 1;
    overlay->isMain = false;
    // Clearing depth alone keeps the main camera's colours beneath, and this is what makes the
    // overlay count as stacked on it.
    overlay->clearFlags = eng::Camera::Clear::Depth;
    overlay->cullingMask = eng::Camera::layerBit(kOverlayLayer);
    // Moves the scene's meshes to the one layer that the overlay draws.
    for (eng::MeshRenderer* r : eng::MeshRenderer::active()) r->object()->setLayerRecursive(kOverlayLayer);
    auto* other = eng::Object::create("Other")->addComponent<eng::Camera>();
    other->depth = main->depth + 2;
    other->isMain = false;
    other->clearFlags = eng::Camera::Clear::Color; // a camera of its own, not stacked
    ASSERT_EQ(ScreenCaptureTool::StackedCameras(*main), std::vector<eng::Camera*>({overlay}));
    // Switched off once the stack has been checked, so its colour clear cannot disturb the
    // picture.
    other->object()->setActive(false);

    std::shared_ptr<eng::RenderTarget> shot;
    eng::Object::create("Host")->addComponent<ShotHost>()->tasks().start(
        ScreenCaptureTool::CaptureScreenshot([&shot](std::shared_ptr<eng::RenderTarget> rt, eng::Camera*) { shot = rt; }));
    // The capture is a task spread over frames, so shot is filled only after some have run. It is
    // captured by reference and must stay in scope until then.
    frames(3);
    ASSERT_TRUE(shot);
    EXPECT_EQ(glm::ivec2(shot->width(), shot->height()), glm::ivec2(main->pixelWidth(), main->pixelHeight()));
    // Both cameras go on drawing into the shot after it is delivered, until the reset below
    // releases them.
    EXPECT_EQ(main->targetTexture, shot);
    EXPECT_EQ(overlay->targetTexture, shot);
    const eng::Image img = shot->read();
    // Searches the middle column for its least blue pixel. The sky's blue of 0.9 is about 230 of
    // 255, so a sky-only picture would stay above 200, and a lower value shows that the floor was
    // drawn.
    int leastBlue = 255;
    for (int y = 0; y < img.height(); ++y) leastBlue = std::min(leastBlue, int(img.at(img.width() / 2, y).b));
    EXPECT_LT(leastBlue, 200) << "the floor drawn by the stacked camera below the main camera's blue sky";
    ScreenCaptureTool::ResetCameraState();
    EXPECT_FALSE(main->targetTexture);
    EXPECT_FALSE(overlay->targetTexture);
}
