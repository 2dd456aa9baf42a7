#include "support/GfxFixture.h"
#include "engine/anim/ModelAsset.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "render/copy/CopyOTRenderTextureFeature.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/resource/Resources.h"
#include "ui/capture/RuntimeScreenCaptureTool.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {
// A floor under a blue sky: one sharp horizon to blur.
class CaptureTest : public testing_support::GfxFixture {
protected:
    void SetUp() override {
        GfxFixture::SetUp();
        ScreenCaptureHook::action_capturing = nullptr;
        RuntimeScreenCaptureTool::instance.reset();
        auto features = eng::Resources::load<eng::RendererAsset>("Render/GameRenderer");
        ASSERT_TRUE(features);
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
        RuntimeScreenCaptureTool::instance.reset();
        GfxFixture::TearDown();
    }
    // A request that records what it was given, in order.
    RuntimeScreenCaptureTool::Callback record(int id) {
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
    EXPECT_EQ(served[1].second, served[0].second);
    EXPECT_EQ(served[2].second, served[0].second);
    EXPECT_EQ(glm::ivec2(served[0].second->width(), served[0].second->height()), glm::ivec2(kWidth, kHeight));

    const eng::Image scene = eng::Renderer::instance()->sceneTarget()->read();
    const eng::Image blurred = served[0].second->read();
    ASSERT_GT(sharpest(scene, kWidth / 2), 40) << "the scene has a horizon";
    EXPECT_LT(sharpest(blurred, kWidth / 2), sharpest(scene, kWidth / 2) / 2) << "the backdrop is blurred";
}

TEST_F(CaptureTest, ARequestBetweenCaptureAndDeliveryIsServedAndArmsAgain) {
    tool->GetScreenCaptureBlur(record(1));
    frames(1);  // captured
    tool->GetScreenCaptureBlur(record(2));  // before the delivery
    EXPECT_TRUE(tool->armed());
    frames(1);  // delivery to both; this frame captures again
    ASSERT_EQ(served.size(), 2u);
    EXPECT_EQ(served[0].second, served[1].second);
    EXPECT_FALSE(tool->armed()) << "the second arming was taken by this frame";
    std::weak_ptr<eng::Texture> first = served[0].second;
    frames(1);  // the second capture finds nobody waiting
    EXPECT_EQ(served.size(), 2u);
    served.clear();
    EXPECT_TRUE(first.expired()) << "a capture nobody holds is freed";
}

TEST_F(CaptureTest, TheScaleOfTheCopyFeatureSizesTheCapture) {
    auto* renderer = eng::Renderer::instance();
    for (auto& f : renderer->features())
        if (auto* copy = dynamic_cast<CopyOTRenderTextureFeature*>(f.get())) {
            copy->rt_scale = 0.5f;
            copy->create();
        }
    tool->GetScreenCaptureBlur(record(1));
    frames(2);
    ASSERT_EQ(served.size(), 1u);
    ASSERT_TRUE(served[0].second);
    EXPECT_EQ(glm::ivec2(served[0].second->width(), served[0].second->height()), glm::ivec2(kWidth / 2, kHeight / 2));
}

TEST_F(CaptureTest, WithNoCameraDrawingTheRequestsAreServedWithNone) {
    for (eng::Camera* c : std::vector<eng::Camera*>(eng::Camera::active())) c->setEnabled(false);
    tool->GetScreenCaptureBlur(record(1));
    frames(1);
    EXPECT_TRUE(served.empty());
    frames(1);
    ASSERT_EQ(served.size(), 1u);
    EXPECT_FALSE(served[0].second);
    EXPECT_FALSE(tool->armed());
}
