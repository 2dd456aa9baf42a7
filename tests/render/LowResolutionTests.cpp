/*
 * Checks how the objects of one layer are drawn into a target a third of the camera's size,
 * blended over the full-size image and scanned into a buffer by a compute shader. The fixture
 * registers one feature that draws and one that copies. The first two tests drive the shared
 * LowResolutionPPTool by hand without a frame, so they fill its descriptor, ask for the target and
 * set the compute shader themselves, in that order. The last one runs whole frames and reads the
 * picture and the buffer back.
 */
#include "support/GfxFixture.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderFeature.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Renderer.h"
#include "engine/object/Object.h"
#include "render/lowres/LowResolutionFeatures.h"
#include "render/lowres/LowResolutionPPTool.h"

#include <nlohmann/json.hpp>

using namespace eng;

namespace {
class LowResolutionTest : public testing_support::GfxFixture {
protected:
    void SetUp() override {
        GfxFixture::SetUp();
        camera = cameraBeforeOrigin(glm::vec4(0.f, 0.f, 0.f, 1.f));
        auto draw = std::make_unique<LowResolutionRenderFeature>();
        auto copy = std::make_unique<CopyLowResolutionRTFeature>();
        copy->load(nlohmann::json{{"m_RenderPassEvent", 301},
                                  {"blendLowAndHighMat", "Material/BlendLowAndHigh"},
                                  {"m_blendCS", "LowResolution/LowResolutionScan"}});
        // Checked while copy still owns the feature, since the move below leaves it null. A fatal
        // failure here also keeps the test body from running.
        ASSERT_TRUE(copy->blendLowAndHighMat && copy->m_blendCS);
        Renderer::instance()->addFeature(std::move(draw));
        Renderer::instance()->addFeature(std::move(copy));
    }
    // A white box in front of the camera, drawn only by the low-resolution layer.
    Object* crowdBox() { return whiteBox({3.f, 3.f, 1.f}, "Material/CrowdLowResolution"); }
    Camera* camera = nullptr;
};
} // namespace

TEST_F(LowResolutionTest, ATargetOfAThirdAndItsScanGroupsForAFullHdCamera) {
    LowResolutionPPTool& tool = LowResolutionPPTool::Instance();
    tool.descriptor = {1920, 1080, 1};
    tool.SetTemporaryRT(3.f, 1);
    ASSERT_FALSE(tool.RTNull());
    EXPECT_EQ(glm::ivec2(tool.m_currentRT()->width(), tool.m_currentRT()->height()), glm::ivec2(640, 360));
    EXPECT_EQ(tool.m_rtWH, glm::vec2(640.f, 360.f));
    EXPECT_EQ(tool.m_currentRT()->colorFormat(), TextureFormat::R11G11B10F);
    tool.m_cs = ComputeShader::load("LowResolution/LowResolutionScan");
    tool.BlendAllRT();
    ASSERT_FALSE(tool.m_cs->dispatches.empty());
    // One group covers 8 x 8 pixels: 640 / 8 = 80 and 360 / 8 = 45, with nothing left over at this
    // size.
    EXPECT_EQ(tool.m_cs->dispatches.back().groups, glm::ivec3(80, 45, 1));
    ASSERT_TRUE(tool.m_cb);
    // Each pixel of the small target has a 16-byte record in the buffer, 3,686,400 bytes in all.
    EXPECT_EQ(tool.m_cb->size(), 640u * 360u * 16u);

    // A factor larger than the camera still makes a 1 x 1 target; an unfilled descriptor makes none.
    LowResolutionPPTool::ResetInstance();
    LowResolutionPPTool& fresh = LowResolutionPPTool::Instance();
    fresh.SetTemporaryRT(3.f, 1);
    EXPECT_TRUE(fresh.RTNull());
    fresh.descriptor = {4, 2, 1};
    // 4 / 10 and 2 / 10 both fall below one pixel, so each side is raised to 1.
    fresh.SetTemporaryRT(10.f, 1);
    ASSERT_FALSE(fresh.RTNull());
    EXPECT_EQ(glm::ivec2(fresh.m_currentRT()->width(), fresh.m_currentRT()->height()), glm::ivec2(1, 1));
}

TEST_F(LowResolutionTest, EveryFourthRequestScansFirst) {
    LowResolutionPPTool& tool = LowResolutionPPTool::Instance();
    tool.descriptor = {160, 120, 1};
    tool.SetTemporaryRT(3.f, 1);
    tool.m_cs = ComputeShader::load("LowResolution/LowResolutionScan");
    const size_t before = tool.m_cs->dispatches.size();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(tool.GetRT(), tool.m_currentRT());
        EXPECT_EQ(tool.lastChangeFrame, i);
    }
    EXPECT_EQ(tool.m_cs->dispatches.size(), before) << "no scan on requests 1 to 3";
    tool.GetRT();
    EXPECT_EQ(tool.lastChangeFrame, 0);
    EXPECT_EQ(tool.m_cs->dispatches.size(), before + 1);
    // 160 / 3 is 53 and 120 / 3 is 40. The group count rounds down, so 6 x 5 groups cover 48 x 40
    // pixels and the last five columns are not scanned.
    EXPECT_EQ(tool.m_cs->dispatches.back().groups, glm::ivec3(53 / 8, 40 / 8, 1)) << "edge pixels are left out";
}

TEST_F(LowResolutionTest, LayerObjectsAreDrawnSmallAndBlendedOverTheImageAndScanned) {
    crowdBox();
    frames(4);  // the fourth request scans what the third frame drew
    LowResolutionPPTool& tool = LowResolutionPPTool::Instance();
    ASSERT_FALSE(tool.RTNull());
    EXPECT_EQ(glm::ivec2(tool.m_currentRT()->width(), tool.m_currentRT()->height()), glm::ivec2(kWidth / 3, kHeight / 3));
    const Image img = Renderer::instance()->sceneTarget()->read();
    EXPECT_GT(img.at(kWidth / 2, kHeight / 2).r, 60) << "the box shows in the middle";
    EXPECT_LT(img.at(3, 3).r, 10) << "the clear colour stays black around it";

    ASSERT_TRUE(tool.m_cb);
    // 53 and 40 are written out and have to match kWidth / 3 and kHeight / 3, or the index of the
    // middle pixel below would be off.
    std::vector<LowResolutionPPTool::PixelInfo> px(static_cast<size_t>(53 * 40));
    ASSERT_TRUE(tool.m_cb->read(px.data(), px.size() * 16));
    // Rows lie one after another, so the pixel in column 26 of row 20 has index 20 * 53 + 26 =
    // 1086.
    const auto& mid = px[static_cast<size_t>(20 * 53 + 26)];
    EXPECT_GT(mid.MainColor.r, 0.1f);
    EXPECT_EQ(mid.MainColor.a, 1.f) << "lifeTime";
    EXPECT_EQ(px[0].MainColor.a, 0.f);

    // A full-size wall in front hides the layer.
    auto* wall = Object::create("Wall");
    wall->transform().setPosition({0.f, 0.f, -2.f});
    auto* wr = wall->addComponent<MeshRenderer>();
    MeshBuilder b;
    b.box({1.f, 1.f, 0.2f}, glm::vec4(1.f));
    wr->setMesh(b.build("wall"));
    // A copy is changed, so the shader and colour set here do not reach the material that load
    // returned.
    auto blue = std::make_shared<Material>(*Material::load("Material/DoorGlow"));
    blue->setShader(Shader::find("Unlit"));
    blue->setColor("_Color", glm::vec4(0.f, 0.f, 1.f, 1.f));
    wr->setSharedMaterials({blue});
    frames(1);
    const glm::u8vec4 hidden = Renderer::instance()->sceneTarget()->read().at(kWidth / 2, kHeight / 2);
    EXPECT_LT(hidden.r, 30) << "the wall, not the layer";
    EXPECT_GT(hidden.b, 200);

    // Nothing of the layer is drawn for the scene-view camera.
    camera->cameraType = Camera::Type::SceneView;
    // A request moves the counter, either up by one or from 3 to 0, so a frame that asked once
    // would show a different value.
    const int requests = tool.lastChangeFrame;
    frames(1);
    EXPECT_EQ(tool.lastChangeFrame, requests) << "the target was not even asked for";
}
