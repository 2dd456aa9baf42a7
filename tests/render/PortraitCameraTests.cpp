/*
 * Checks the portrait camera, which draws one speaker at a time into a texture of its own. Open
 * moves the speaker and its children to the light-stage layer, the only one that camera draws,
 * places the camera by the speaker's anchors and switches it on; Close moves them back and
 * switches it off. The first tests render no frame, since anchors, layers and transforms can be
 * read straight after the call. The last one renders with the game's features and counts opaque
 * and clear pixels.
 */
#include "combat/battle/BattleBase.h"
#include "engine/anim/ModelAsset.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/Object.h"
#include "engine/resource/Resources.h"
#include "render/camera/AvatarRender.h"
#include "support/EngineFixture.h"
#include "support/GfxFixture.h"
#include "support/VecNear.h"

#include <cstdlib>
#include <string>

namespace {
class PortraitCameraTest : public testing_support::EngineFixture {};

// A bare root with one child and no anchors, so that Open has to make them and the layer change
// can be seen to reach below the root.
eng::Object* speaker(const char* name) {
    eng::Object* root = eng::Object::create(name);
    eng::Object::create("Head", root);
    return root;
}
} // namespace

TEST_F(PortraitCameraTest, MissingAnchorsAreMadeUnderTheSpeakersRoot) {
    AvatarRender* r = AvatarRender::Instance();
    EXPECT_EQ(r->object()->name(), "AvatarRenderCamera");
    EXPECT_TRUE(r->object()->keptAcrossLoads());
    EXPECT_EQ(r->m_rt->width(), 512);
    EXPECT_EQ(r->m_camera->cullingMask, eng::Camera::layerBit(BattleBase::layer_lightStage));
    EXPECT_FALSE(r->m_camera->object()->activeSelf());

    eng::Object* a = speaker("A");
    a->transform().setPosition(glm::vec3(5.f, 0.f, 0.f));
    r->Open(a);
    ASSERT_NE(a->findChild("forcusPos"), nullptr);
    ASSERT_NE(a->findChild("cameraPos"), nullptr);
    testing_support::expectNear(a->findChild("forcusPos")->transform().localPosition(), glm::vec3(0.f, 1.35f, 0.f), 1e-6f);
    testing_support::expectNear(a->findChild("cameraPos")->transform().localPosition(), glm::vec3(0.31f, 1.7f, 1.44f), 1e-6f);
    EXPECT_TRUE(r->m_camera->object()->activeSelf());
    // Placed at the anchor, looking at the aim.
    testing_support::expectNear(r->m_camera->position(), glm::vec3(5.31f, 1.7f, 1.44f), 1e-5f);
    // The speaker stands at x 5, so the direction from the anchor to the aim is (-0.31, -0.35,
    // -1.44) before it is normalised.
    const glm::vec3 aim = glm::normalize(glm::vec3(5.f, 1.35f, 0.f) - glm::vec3(5.31f, 1.7f, 1.44f));
    testing_support::expectNear(r->m_camera->forward(), aim, 1e-4f);
}

TEST_F(PortraitCameraTest, OpeningAnotherSpeakerAndClosingTwiceMoveTheLayers) {
    AvatarRender* r = AvatarRender::Instance();
    eng::Object* a = speaker("A");
    eng::Object* b = speaker("B");
    r->Open(a);
    EXPECT_EQ(a->findChild("Head")->layer(), BattleBase::layer_lightStage);
    // A is not closed first: opening B has to move A and its child off the light stage, or both
    // speakers would be drawn in the portrait.
    r->Open(b);
    EXPECT_EQ(a->layer(), BattleBase::layer_avatar);
    EXPECT_EQ(a->findChild("Head")->layer(), BattleBase::layer_avatar);
    EXPECT_EQ(b->findChild("Head")->layer(), BattleBase::layer_lightStage);
    r->Close();
    // No speaker is open by now, and the second call must leave layers and camera as they are.
    r->Close();
    EXPECT_EQ(b->layer(), BattleBase::layer_avatar);
    EXPECT_FALSE(r->m_camera->object()->activeSelf());
    EXPECT_EQ(AvatarRender::Instance(), r);
}

namespace {
class PortraitPictureTest : public testing_support::GfxFixture {};
} // namespace

// With the game's renderer, the picture stays transparent around the speaker: the portrait
// camera draws with the light stage's renderer, so neither anti-aliasing nor the game view's
// other passes write over its clear, and only the speaker (with its outline) is opaque.
TEST_F(PortraitPictureTest, OnlyTheSpeakerIsOpaqueWithTheGameRenderer) {
    auto features = eng::Resources::load<eng::RendererAsset>("Render/GameRenderer");
    ASSERT_TRUE(features);
    ASSERT_GT(features->addTo(*eng::Renderer::instance()), 0);
    // The clear colour is opaque and not black, so any of the game view reaching the portrait
    // would break the all-zero corners.
    eng::Camera* game = cameraBeforeOrigin(glm::vec4(0.3f, 0.4f, 0.5f, 1.f));
    ASSERT_TRUE(game);
    eng::Object* speaker = eng::ModelAsset::load("Models/Player/Player")->instantiate();
    speaker->transform().setPosition({20.f, 0.f, 0.f});
    AvatarRender* portrait = AvatarRender::Instance();
    EXPECT_EQ(portrait->m_camera->rendererIndex, AvatarRender::lightStageRendererIndex);
    EXPECT_FALSE(portrait->m_camera->renderPostProcessing);
    EXPECT_FALSE(eng::Renderer::instance()->features(AvatarRender::lightStageRendererIndex).empty())
        << "the light stage draws the outlines";
    portrait->Open(speaker);
    frames(2);
    eng::Image picture = portrait->m_rt->read();
    if (const char* dir = std::getenv("GAME_SHOTS_DIR")) picture.writePng(std::string(dir) + "/portrait.png");
    const int n = AvatarRender::textureSize;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{n - 1, 0}, std::pair{0, n - 1}, std::pair{n - 1, n - 1}})
        EXPECT_EQ(picture.color(x, y), glm::vec4(0.f)) << "corner " << x << "," << y;
    // The aim is the chest: the middle of the picture is the speaker, opaque.
    EXPECT_FLOAT_EQ(picture.color(n / 2, n / 2).a, 1.f);
    int opaque = 0, clear = 0;
    // Every fourth pixel of every fourth row is read. An n of 512 gives 128 x 128 = 16384 samples,
    // of which more than 819 must be opaque and more than 2730 clear.
    for (int y = 0; y < n; y += 4)
        for (int x = 0; x < n; x += 4) {
            const float a = picture.color(x, y).a;
            if (a == 1.f) ++opaque;
            else if (a == 0.f) ++clear;
        }
    const int samples = (n / 4) * (n / 4);
    EXPECT_GT(opaque, samples / 20);
    EXPECT_GT(clear, samples / 6);
    // A pixel with an alpha between 0 and 1 is in neither count and makes the sum fall short. The
    // loops visit exactly (n / 4) squared samples only while n divides by 4.
    EXPECT_EQ(opaque + clear, samples) << "nothing half-covers the picture";
    portrait->Close();
}
