/*
 * Renders small scenes through screen and object passes and judges each pass by the picture and by
 * what it records about its last run, such as a size, a draw count or a rectangle. PassTest holds
 * the camera and a helper that loads a feature from JSON fields and hands it to the renderer. A
 * test then places objects, renders with frames and reads the scene target back. Records and
 * pixels describe the latest render, so a value needed for a comparison is copied before the next
 * one.
 */
#include "support/GfxFixture.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderFeature.h"
#include "engine/gfx/RenderPass.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "render/objects/ObjectPasses.h"
#include "render/screen/ScreenEffects.h"

#include <glm/gtc/matrix_access.hpp>
#include <nlohmann/json.hpp>

using namespace eng;

namespace {
class PassTest : public testing_support::GfxFixture {
protected:
    void SetUp() override {
        GfxFixture::SetUp();
        camera = cameraBeforeOrigin(glm::vec4(0.2f, 0.2f, 0.2f, 1.f));
    }
    Object* box(const std::string& material, glm::vec3 at = glm::vec3(0.f)) { return whiteBox({2.f, 2.f, 1.f}, material, at); }
    // The renderer takes ownership of the feature, so the raw pointer is fetched before the move
    // and is good only while the feature stays registered.
    template <typename T>
    T* add(const nlohmann::json& fields = nlohmann::json::object()) {
        auto f = std::make_unique<T>();
        f->load(fields);
        T* raw = f.get();
        Renderer::instance()->addFeature(std::move(f));
        return raw;
    }
    glm::u8vec4 centre() const { return Renderer::instance()->sceneTarget()->read().at(kWidth / 2, kHeight / 2); }
    Camera* camera = nullptr;
};
} // namespace

TEST_F(PassTest, AdditiveObjectsAreAddedOntoTheImageAtTheirScaledSize) {
    auto* feature = add<RenderAddObjectFeature>({{"rt_scale", 0.5}});
    box("Material/AddGlow");
    frames(1);
    const glm::u8vec4 withGlow = centre();
    ASSERT_TRUE(feature->pass() && feature->pass()->addModeObjectsRT);
    EXPECT_EQ(feature->pass()->m_RTDescriptor, glm::ivec2(kWidth / 2, kHeight / 2));
    // The background of 0.2 is 51 of 255; the glow has to add more than 40 levels to it.
    EXPECT_GT(withGlow.r, 51 + 40) << "the glow adds onto the grey";
    EXPECT_GT(withGlow.r, withGlow.b) << "in its warm colour";

    // Behind an opaque wall the scene's depth hides it.
    box("Material/Virture_Weapon", {0.f, 0.f, -2.f});
    frames(1);
    EXPECT_LT(centre().r, withGlow.r);

    // A 1280 x 720 camera at scale 0.5 gives 640 x 360.
    RenderTarget big(1280, 720);
    // Rendering into a separate target shows that the pass takes its size from the target it is
    // given and sizes its texture anew when that changes.
    Renderer::instance()->renderCamera(*camera, &big);
    EXPECT_EQ(feature->pass()->m_RTDescriptor, glm::ivec2(640, 360));
}

// At the camera's size (the game's setting) the scene depth is copied as it is: a wall still hides the glow.
TEST_F(PassTest, AtFullSizeTheCopiedSceneDepthHidesAdditiveObjectsBehindAWall) {
    add<RenderAddObjectFeature>({{"rt_scale", 1}});
    box("Material/AddGlow");
    frames(1);
    const glm::u8vec4 withGlow = centre();
    EXPECT_GT(withGlow.r, 51 + 40);
    box("Material/Virture_Weapon", {0.f, 0.f, -2.f});
    frames(1);
    EXPECT_LT(centre().r, withGlow.r);
}

TEST_F(PassTest, TheCustomPassDrawsItsTagsFromTheSharedListOnTheNextFrame) {
    auto* feature = add<CustomRenderObjectFeature>({{"m_RenderPassEvent", 500}, {"lightModeTagsList", nlohmann::json::array()}});
    box("Material/AddGlow");
    frames(1);
    ASSERT_TRUE(feature->pass());
    EXPECT_EQ(feature->pass()->lastDrawn, 0) << "an empty list draws nothing";
    // The pass reads the same list the feature holds, so a tag added after loading takes effect
    // without a reload.
    feature->lightModeTagsList->push_back("AddLightMode");
    frames(1);
    EXPECT_EQ(feature->pass()->lastDrawn, 1);
    EXPECT_GT(centre().r, 51 + 40);
    camera->cameraType = Camera::Type::SceneView;
    feature->pass()->ifRenderInScene = false;
    frames(1);
    EXPECT_EQ(feature->pass()->lastDrawn, 0) << "not for the scene view when asked";
}

TEST_F(PassTest, TheWholeImageOutlineWorksAtAReducedSizeAndComesBackUpscaled) {
    auto* feature = add<AdditionOutlineRenderFeature>(
        {{"m_renderPassEvent", 550}, {"outlineMaterial", "Material/AdditionOutline"}, {"DownSamplyingFactor", 2}, {"OutlineColor", {1, 0, 0, 1}}});
    ASSERT_TRUE(feature->outlineMaterial);
    box("Material/Virture_Weapon");
    frames(1);
    EXPECT_EQ(feature->pass()->lastOutlineSize, glm::ivec2(kWidth / 2, kHeight / 2));
    EXPECT_EQ(feature->outlineMaterial->getColor("OutlineColor"), glm::vec4(1, 0, 0, 1));
    RenderTarget hd(1920, 1080);
    Renderer::instance()->renderCamera(*camera, &hd);
    EXPECT_EQ(feature->pass()->lastOutlineSize, glm::ivec2(960, 540));
    // A factor below 1 counts as 1.
    feature->pass()->DownSamplyingFactor = 0;
    // The factor is changed on the pass itself and counts from the next frame. 0 could not serve
    // as a divisor, so the outline is made at the camera's own size.
    frames(1);
    EXPECT_EQ(feature->pass()->lastOutlineSize, glm::ivec2(kWidth, kHeight));
}

// Power and post-processing are turned on one after the other, and a temporary target is taken
// only in the frame where both hold.
TEST_F(PassTest, ZoomBlurRunsOnlyWithPowerAndPostProcessing) {
    auto* feature = add<ZoomBlurRenderFeature>();
    auto* volume = Object::create("Volume")->addComponent<ZoomBlur>();
    frames(1);
    ASSERT_TRUE(feature->pass() && feature->pass()->zoomBlurMat);
    EXPECT_EQ(feature->pass()->lastTemporaries, 0) << "power 0: nothing taken";
    volume->focusPower = 20.f;
    volume->focusScreenPosition = {0.5f, 0.5f};
    camera->renderPostProcessing = false;
    frames(1);
    EXPECT_EQ(feature->pass()->lastTemporaries, 0) << "post-processing off";
    camera->renderPostProcessing = true;
    box("Material/Virture_Weapon");
    frames(1);
    EXPECT_EQ(feature->pass()->lastTemporaries, 1);
}

TEST_F(PassTest, AmbientOcclusionAndTheVolumetricQuadFollowTheirRules) {
    auto* ssao = add<SSAO_FinalRenderFeature>({{"ssao_Col", {0, 0, 0, 1}}});
    auto* vol = add<VolumetricPassFeature>({{"mVolumetricMat", "Material/VolumetricLight"}});
    box("Material/Virture_Weapon");
    frames(1);
    ASSERT_TRUE(SSAO_FinalRenderFeature::m_mat) << "made from its shader on the first frame";
    EXPECT_EQ(ssao->pass()->lastDraws, 1);
    EXPECT_EQ(ssao->pass()->event, 450);
    EXPECT_EQ(vol->pass()->lastDraws, 1);
    // The quad sits on the camera's axes just past the near plane.
    const glm::mat4 m = vol->pass()->CameraMeshMatrix;
    // The tolerance is a tenth of the 0.0001 offset, so a quad lying exactly on the near plane,
    // where it could be clipped, would fail here.
    EXPECT_NEAR(m[3].z, -6.f + camera->nearClip + 0.0001f, 1e-5f);
    const glm::vec3 fwd(m[2]);
    EXPECT_NEAR(glm::dot(glm::normalize(fwd), camera->forward()), 1.f, 1e-5f);

    // Only the name changes for this frame while the camera type stays Game, which shows that the
    // quad goes by the name.
    camera->object()->setName("SceneCamera");
    frames(1);
    EXPECT_EQ(vol->pass()->lastDraws, 0) << "no quad for the camera named SceneCamera";
    camera->cameraType = Camera::Type::SceneView;
    frames(1);
    EXPECT_EQ(ssao->pass()->lastDraws, 0) << "no occlusion for the scene view";
    // Back to a game camera for a last frame: a scene-view frame leaves renderer state behind.
    camera->cameraType = Camera::Type::Game;
    camera->object()->setName("Camera");
    frames(1);
}

// The scattered light reads the depth of the frame it is drawn over: a far wall gets more of it
// than a near one (with no depth copy made: the game's asset makes none).
TEST_F(PassTest, TheVolumetricLightGrowsWithTheDepthOfTheFrameItIsDrawnOver) {
    auto wall = [](glm::vec3 size, glm::vec3 at) {
        MeshBuilder b;
        b.box(size, glm::vec4(0.f, 0.f, 0.f, 1.f));  // dark, so the added light shows
        Object* o = Object::create("Wall");
        o->transform().setPosition(at);
        auto* r = o->addComponent<MeshRenderer>();
        r->setMesh(b.build("wall"));
        r->setSharedMaterials({Material::load("Material/Virture_Weapon")});
    };
    wall({3.f, 8.f, 0.2f}, {-1.6f, 0.f, -3.f});   // 3 before the camera, over the left half
    // Centred at x 60 and 120 wide, this wall starts at x 0, the middle of the picture. The near
    // one ends at x -0.1, so it leaves the right half free.
    wall({120.f, 160.f, 0.2f}, {60.f, 0.f, 80.f});  // 86 before it, over the right half
    // Reads the red of one pixel from the middle of each half, as signed numbers so that a
    // difference between two frames may go below zero.
    auto red = [] {
        const Image img = Renderer::instance()->sceneTarget()->read();
        return glm::ivec2(img.at(kWidth / 4, kHeight / 2).r, img.at(kWidth * 3 / 4, kHeight / 2).r);
    };
    frames(1);
    const glm::ivec2 without = red();
    auto* vol = add<VolumetricPassFeature>({{"mVolumetricMat", "Material/VolumetricLight"}});
    frames(1);
    ASSERT_EQ(vol->pass()->lastDraws, 1);
    const glm::ivec2 added = red() - without;
    EXPECT_GE(added.x, 0);
    EXPECT_GT(added.y, added.x + 10) << "near " << added.x << ", far " << added.y;
}

// Drawn only over the part of the picture the scene covers, the occlusion leaves the picture as
// the same occlusion drawn over the whole of it does; the sky around is left out.
TEST_F(PassTest, AmbientOcclusionOverTheSceneAloneGivesThePictureOfTheWholeImage) {
    auto* ssao = add<SSAO_FinalRenderFeature>(
        {{"ssao_Col", {0, 0, 0, 1}}, {"ssao_threshod", 0.05}, {"ssao_smooth", 0.1}, {"ssao_stepLength", 0.6}, {"ssao_clip", 0.02}});
    box("Material/Virture_Weapon");
    whiteBox({4.f, 3.f, 1.f}, "Material/Virture_Weapon", {0.5f, 0.5f, 1.f});  // a wall the box stands against
    frames(1);
    const Image scissored = Renderer::instance()->sceneTarget()->read();
    const PixelRect rect = ssao->pass()->lastRect;
    // The rectangle must hold over an eighth and under three quarters of the image, so neither an
    // empty one nor a full one passes.
    EXPECT_GT(rect.width * rect.height, kWidth * kHeight / 8);
    EXPECT_LT(rect.width * rect.height, kWidth * kHeight * 3 / 4) << "the sky is left out";

    // The same material over the whole image, in place of the pass.
    struct Whole : RenderFeature {
        struct Pass : RenderPass {
            Pass() : RenderPass(PassEvent::BeforeTransparents) {}
            void execute(RenderContext& ctx) override {
                Material& m = *SSAO_FinalRenderFeature::m_mat;
                // The material is shared through a static member, so the depth texture is bound
                // for this one draw and taken off again; otherwise the material would keep
                // pointing at the target's depth.
                m.setTexture("_CameraDepthTexture", ctx.target()->depthTexture());
                ctx.blit(Texture::builtin("black").get(), ctx.target(), &m);
                m.setTexture("_CameraDepthTexture", nullptr);
            }
        } pass;
        // The queue holds plain pointers; the pass is a member of the feature and so lives as long
        // as it does.
        void addPasses(RenderContext&, std::vector<RenderPass*>& queue) override { queue.push_back(&pass); }
    };
    // The order counts: the first frame has made m_mat, which Whole needs, and with the pass off
    // the next frame gives the picture without occlusion as a baseline.
    ssao->active = false;
    frames(1);
    const Image plain = Renderer::instance()->sceneTarget()->read();
    auto owned = std::make_unique<Whole>();
    Whole* whole = owned.get();
    Renderer::instance()->addFeature(std::move(owned));
    frames(1);
    const Image full = Renderer::instance()->sceneTarget()->read();
    int darkened = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_EQ(scissored.at(x, y), full.at(x, y)) << x << "," << y;
            // The sum is worked out as int, so 250 + 8 is 258 and does not wrap. A change of up to
            // 8 levels does not count as darkening.
            if (full.at(x, y).r + 8 < plain.at(x, y).r) ++darkened;
        }
    // Two pictures without any occlusion would also be equal, so the comparison above means
    // something only if enough pixels got darker.
    EXPECT_GT(darkened, 20) << "the occlusion shows around the box";
    Renderer::instance()->removeFeature(whole);
}
