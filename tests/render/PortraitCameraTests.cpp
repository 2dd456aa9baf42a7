#include "combat/battle/BattleBase.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/Object.h"
#include "render/camera/AvatarRender.h"
#include "support/EngineFixture.h"
#include "support/VecNear.h"

namespace {
class PortraitCameraTest : public testing_support::EngineFixture {};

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
    const glm::vec3 aim = glm::normalize(glm::vec3(5.f, 1.35f, 0.f) - glm::vec3(5.31f, 1.7f, 1.44f));
    testing_support::expectNear(r->m_camera->forward(), aim, 1e-4f);
}

TEST_F(PortraitCameraTest, OpeningAnotherSpeakerAndClosingTwiceMoveTheLayers) {
    AvatarRender* r = AvatarRender::Instance();
    eng::Object* a = speaker("A");
    eng::Object* b = speaker("B");
    r->Open(a);
    EXPECT_EQ(a->findChild("Head")->layer(), BattleBase::layer_lightStage);
    r->Open(b);
    EXPECT_EQ(a->layer(), BattleBase::layer_avatar);
    EXPECT_EQ(a->findChild("Head")->layer(), BattleBase::layer_avatar);
    EXPECT_EQ(b->findChild("Head")->layer(), BattleBase::layer_lightStage);
    r->Close();
    r->Close();
    EXPECT_EQ(b->layer(), BattleBase::layer_avatar);
    EXPECT_FALSE(r->m_camera->object()->activeSelf());
    EXPECT_EQ(AvatarRender::Instance(), r);
}
