#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/material/AvatarMaterialAgent.h"
#include "combat/material/GloableMaterialSettingConfig.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/graphic/GraphicSettingManager.h"
#include "core/resource/ResourcesManager.h"
#include "core/input/ExternalInput.h"
#include "engine/anim/ModelAsset.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/resource/Resources.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/object/Object.h"
#include "engine/physics/BoxCollider.h"
#include "render/camera/CameraController.h"
#include "render/cluster/WorldSpaceClusterArea.h"
#include "render/slash/AfterImageCreator.h"
#include "support/GfxFixture.h"
#include "support/BattleSetup.h"

#include <cstdlib>
#include <string>

namespace {
// The player of a battle on the stone floor, seen by the follow camera from the front and lit
// by a sun with shadows.
class AvatarRenderTest : public testing_support::GfxFixture {
protected:
    void SetUp() override {
        GfxFixture::SetUp();
        ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
        BattleManager* manager = testing_support::makeManager();
        manager->m_battle->ifLocked = true;

        eng::Object* floor = eng::ModelAsset::load("Models/Floor/Floor")->instantiate();
        auto* ground = floor->addComponent<eng::BoxCollider>();
        ground->setSize({24.f, 1.f, 24.f});
        ground->setCenter({0.f, -0.5f, 0.f});
        sun = eng::Object::create("Sun")->addComponent<eng::Light>();
        sun->transform().lookAlong({-0.3f, -1.f, -0.5f});

        eng::Object* camObject = eng::Object::create("Main Camera");
        camObject->setActive(false);
        camera = camObject->addComponent<eng::Camera>();
        camera->fieldOfView = 40.f;
        auto* controller = camObject->addComponent<CameraController>();
        controller->cameraOffset = {0.f, 1.6f, 4.2f};
        controller->yAngle = 3.1415925f; // in front of the player, who faces +z
        camObject->setActive(true);

        manager->AddAvatar(GlobalValuePropertyConfig::config().playerID, [this](Avatar* a) { player = a; });
        ASSERT_NE(player, nullptr);
        BattleTool::Instance().MainAvatar = player;
        BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::RefreshMainCamera);
        frames(5, 0.02);
    }

    eng::Image draw() {
        frames(1, 0.02);
        return eng::Renderer::instance()->readScreen();
    }
    glm::vec4 at(const eng::Image& img, const glm::vec3& world) const {
        glm::vec3 s = camera->worldToScreenPoint(world);
        return img.color(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // The front of the player's tunic.
    glm::vec3 chest() const { return player->m_go->findDescendant("Spine")->transform().position() + glm::vec3(0.f, 0.1f, 0.12f); }
    static float distance(const glm::vec4& a, const glm::vec4& b) { return glm::length(glm::vec3(a) - glm::vec3(b)); }
    static float brightness(const glm::vec4& c) { return c.r + c.g + c.b; }

    eng::Camera* camera = nullptr;
    eng::Light* sun = nullptr;
    Avatar* player = nullptr;
};
} // namespace

TEST_F(AvatarRenderTest, TheFollowCameraSeesTheLitAvatarAgainstTheFloor) {
    glm::vec3 s = camera->worldToScreenPoint(chest());
    EXPECT_NEAR(s.x, kWidth / 2.f, 2.f) << "the camera looks at the player";
    EXPECT_GT(s.z, 0.f);
    const glm::vec3 floorPoint = player->position() + glm::vec3(-1.2f, 0.f, 1.2f);
    const eng::Image lit = draw();
    const glm::vec4 body = at(lit, chest()), floor = at(lit, floorPoint);
    EXPECT_GT(distance(body, floor), 0.15f);
    EXPECT_GT(distance(body, camera->clearColor), 0.1f);
    EXPECT_GT(distance(floor, camera->clearColor), 0.1f);

    sun->intensity = 0.f;
    const eng::Image dark = draw();
    EXPECT_GT(brightness(body), brightness(at(dark, chest())) + 0.15f) << "lit by the sun";
    EXPECT_GT(brightness(floor), brightness(at(dark, floorPoint)) + 0.15f);
}

// The look follows the avatar's combat state through its agent: super armour lights its rim in
// the settings' colour, and the agent's fade dissolves it down to the floor behind.
TEST_F(AvatarRenderTest, TheRimAndTheFadeFollowTheAvatarsState) {
    const glm::vec4 base = at(draw(), chest());
    const glm::vec4 rimColor = GloableMaterialSettingConfig::config().baTiColor;
    player->stateMask = static_cast<uint32_t>(avatarState::baTi);
    const glm::vec4 armoured = at(draw(), chest());
    EXPECT_LT(distance(armoured, rimColor), distance(base, rimColor) - 0.1f);
    player->stateMask = 0;
    EXPECT_LT(distance(at(draw(), chest()), base), 0.02f) << "back to no rim";

    player->m_go->setActive(false);
    const glm::vec4 behind = at(draw(), chest());
    player->m_go->setActive(true);
    player->agent()->SetAvatarFadeState(true); // hidden
    EXPECT_LT(distance(at(draw(), chest()), behind), 0.03f);
    player->agent()->SetAvatarFadeState(false);
    EXPECT_LT(distance(at(draw(), chest()), base), 0.03f);
}

namespace {
// The player as in AvatarRenderTest, with its silhouette setting switched for the test.
class PlayerSilhouetteTest : public AvatarRenderTest {
protected:
    void TearDown() override {
        GloableMaterialSettingConfig::ResetConfig();
        AvatarRenderTest::TearDown();
    }
    void setSilhouette(bool on) {
        GloableMaterialSettingConfig::config().playerSilhouette = on;
        player->agent()->m_materialAgents->OnInite();
    }
    // The point a third of the way from the chest to the camera.
    glm::vec3 beforeChest() const { return glm::mix(chest(), camera->transform().position(), 0.35f); }
    glm::vec3 head() const { return player->m_go->findDescendant("Head")->transform().position() + glm::vec3(0.f, 0.1f, 0.1f); }
    glm::vec4 gold() const { return GloableMaterialSettingConfig::config().playerBackLineColor; }
};
} // namespace

// Where a wall or another avatar stands between the camera and the player, the hidden part shows
// in the player's back-line colour over it; the parts still in sight keep the player's own
// colours, and so does the whole player while nothing covers it. Switched off, the cover shows.
TEST_F(PlayerSilhouetteTest, OnlyTheHiddenPartOfThePlayerShowsInItsColour) {
    ASSERT_NE(player->m_go->findDescendant("Head"), nullptr);
    setSilhouette(false);
    const eng::Image plainOff = draw();
    setSilhouette(true);
    const eng::Image plain = draw();
    // The idle pose moves a little between two frames: no pixel may turn to the back line.
    int turned = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) turned += distance(plain.color(x, y), gold()) < distance(plainOff.color(x, y), gold()) - 0.1f;
    EXPECT_EQ(turned, 0) << "nothing covers the player";

    eng::Object* wall = whiteBox(glm::vec3(0.4f), "Models/Materials/Stone", beforeChest());
    const eng::Image hidden = draw();
    setSilhouette(false);
    const eng::Image coverOnly = draw();
    setSilhouette(true);
    const glm::vec4 seen = at(hidden, chest()), cover = at(coverOnly, chest());
    EXPECT_GT(distance(cover, at(plain, chest())), 0.1f) << "the wall hides the chest";
    EXPECT_LT(distance(seen, gold()), distance(cover, gold()) - 0.1f) << "the chest in the back-line colour over the wall";
    EXPECT_LT(distance(at(hidden, head()), at(plain, head())), 0.02f) << "the head in sight, as it is";
    eng::Object::destroyImmediate(wall);

    // Every kind of monster and the training dummy, hugged: too near the player to be cut away,
    // it covers the chest.
    for (int id : {2001, 2002, 2003, 1200, 3001}) {
        SCOPED_TRACE(id);
        Avatar* monster = nullptr;
        BattleManager::instance.get()->AddAvatar(id, [&](Avatar* a) { monster = a; });
        ASSERT_NE(monster, nullptr);
        monster->m_go->transform().setPosition(player->position() + glm::vec3(0.f, 0.f, 1.1f));
        const glm::vec4 overMonster = at(draw(), chest());
        setSilhouette(false);
        const glm::vec4 monsterOnly = at(draw(), chest());
        setSilhouette(true);
        EXPECT_GT(distance(monsterOnly, at(plain, chest())), 0.1f) << "the monster hides the chest";
        EXPECT_LT(distance(overMonster, gold()), distance(monsterOnly, gold()) - 0.1f) << "the chest shows over the monster";
        monster->m_go->transform().setPosition(glm::vec3(100.f, 0.f, 100.f));
    }
}

namespace {
// The fairy's wings are single sheets: seen from either side they show the wing's colour, lit
// as the side that faces the camera, neither the outline's near-black nor nothing at all.
class FairyWingRenderTest : public testing_support::GfxFixture {};
} // namespace

TEST_F(FairyWingRenderTest, AWingIsLitFromBothSidesAsTheSideItShows) {
    eng::Object* sun = eng::Object::create("Sun");
    sun->addComponent<eng::Light>();
    eng::Object* fairy = eng::ModelAsset::load("Models/Fairy/Fairy")->instantiate();
    fairy->transform().setPosition({0.f, 1.f, 0.f});
    eng::Object* camObject = eng::Object::create("Camera");
    auto* camera = camObject->addComponent<eng::Camera>();
    camera->fieldOfView = 30.f;
    camera->clearColor = {1.f, 0.f, 1.f, 1.f};
    frames(1);

    eng::Object* wing = fairy->findDescendant("WingL");
    ASSERT_TRUE(wing);
    // The middle of the wing's triangle and its face normal, in the world.
    const glm::vec3 a = wing->transform().transformPoint({0.f, 0.f, 0.f});
    const glm::vec3 b = wing->transform().transformPoint({-0.32f, 0.22f, -0.04f});
    const glm::vec3 c = wing->transform().transformPoint({-0.26f, -0.06f, -0.02f});
    const glm::vec3 mid = (a + b + c) / 3.f;
    const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    auto seenFrom = [&](float side) {
        camObject->transform().setPosition(mid + normal * side * 1.2f);
        camObject->transform().lookAlong(-normal * side);
        frames(1);
        const eng::Image img = eng::Renderer::instance()->readScreen();
        const glm::vec3 s = camera->worldToScreenPoint(mid);
        return glm::vec3(img.color(static_cast<int>(s.x), static_cast<int>(s.y)));
    };
    for (float lit : {1.f, -1.f}) {
        // The sun shines on the side whose normal is lit * normal.
        sun->transform().lookAlong(-normal * lit + glm::vec3(0.f, -0.2f, 0.f));
        const glm::vec3 front = seenFrom(lit), back = seenFrom(-lit);
        // The background is magenta and the outline near-black: neither has the wing's green.
        for (const glm::vec3& seen : {front, back}) EXPECT_GT(seen.g, 0.3f) << "lit side " << lit;
        EXPECT_GT(front.r + front.g + front.b, back.r + back.g + back.b + 0.3f)
            << "lit side " << lit << ": the side facing the sun is the brighter one";
    }
}

// Every shipped avatar's agent carries a point-light obstructer of about its body's size, so it
// is listed among the circles that block the main point light; a dead one's obstructer is
// switched off through the graphics settings and leaves the list.
TEST_F(AvatarRenderTest, EveryAvatarBlocksPointLightsUntilItsDeathIsProcessed) {
    BattleManager* manager = BattleManager::instance.get();
    ASSERT_NE(manager, nullptr);
    auto& circles = ClusterRender::WorldSpaceClusterManager::Instance().allClusterAgent[ClusterRender::WorldSpaceClusterType::forPointLightObstruct];
    std::vector<Avatar*> avatars{player};
    for (int id : {1200, 2001, 2002, 2003, 3001})
        manager->AddAvatar(id, [&](Avatar* a) {
            ASSERT_NE(a, nullptr) << id;
            avatars.push_back(a);
        });
    for (Avatar* a : avatars) {
        auto* obstruct = a->agent()->object()->getComponent<ClusterRender::PointLightObstructAgent>();
        ASSERT_NE(obstruct, nullptr) << a->m_go->name();
        EXPECT_TRUE(obstruct->enabled());
        EXPECT_NEAR(obstruct->range, a->agent()->unscaleAvatarBodyRange, 1e-6f) << a->m_go->name();
        EXPECT_NE(std::find(circles.begin(), circles.end(), obstruct), circles.end()) << a->m_go->name();
    }
    Avatar* dead = avatars.back();
    GraphicSettingManager::instance().ProcessDeadAvatar(dead);
    GraphicSettingManager::instance().ProcessDeadAvatar(nullptr);
    auto* obstruct = dead->agent()->object()->getComponent<ClusterRender::PointLightObstructAgent>();
    EXPECT_FALSE(obstruct->enabled());
    EXPECT_EQ(std::find(circles.begin(), circles.end(), obstruct), circles.end());
}

// Under the main point light of an obstruct grid, the player throws a shadow on the floor on the
// far side from the light; the floor as far from the light off to the side stays lit.
TEST_F(AvatarRenderTest, ThePlayerShadowsTheMainPointLightOnTheFloor) {
    sun->intensity = 0.f;  // only the point light lights the floor
    const glm::vec3 feet = player->position();
    eng::Object* lightObject = eng::Object::create("MainLight");
    lightObject->setActive(false);
    lightObject->transform().setPosition(feet + glm::vec3(-2.5f, 2.f, 0.f));
    auto* main = lightObject->addComponent<ClusterRender::PointLightMainAgent>();
    main->Range = 8.f;
    main->intensity = 3.f;
    lightObject->setActive(true);
    eng::Object* gridObject = eng::Object::create("ShadowGrid");
    gridObject->setActive(false);
    auto* grid = gridObject->addComponent<ClusterRender::PointLightObstructClusterArea>();
    grid->width = grid->height = 48;
    grid->clusterWidth = 0.25f;
    grid->centerOffset = {-6.f, 0.f, -6.f};
    grid->pointLightShadowAtten = 0.f;
    grid->ifUpdateCustomBufferEveryframe = true;
    grid->m_cs = eng::ComputeShader::load("PointLightObstructCluster");
    gridObject->setActive(true);
    const eng::Image img = draw();
    // On the floor, as far from the light: behind the player (x + 0.9) and off to the side.
    const glm::vec4 shadowed = at(img, feet + glm::vec3(0.9f, 0.f, 0.f));
    const glm::vec4 lit = at(img, feet + glm::vec3(-2.5f + 3.4f * 0.766f, 0.f, 3.4f * 0.643f));
    EXPECT_GT(brightness(lit), brightness(shadowed) + 0.2f);
}

namespace {
// Avatar-shaded boxes seen by a camera 10 before the point the player stands at.
class CutBeforeTargetTest : public testing_support::GfxFixture {
protected:
    // The share of background pixels in the middle of a box standing at `at`.
    float seeThrough(const glm::vec3& at) {
        eng::Object* box = whiteBox(glm::vec3(1.f), "Models/Materials/Avatar", at);
        frames(1);
        const eng::Image img = eng::Renderer::instance()->readScreen();
        const glm::vec3 s = camera->worldToScreenPoint(at);
        int background = 0, n = 0;
        for (int y = -3; y <= 3; ++y)
            for (int x = -3; x <= 3; ++x, ++n)
                if (glm::length(glm::vec3(img.color(static_cast<int>(s.x) + x, static_cast<int>(s.y) + y)) - glm::vec3(1.f, 0.f, 1.f)) < 0.05f)
                    ++background;
        eng::Object::destroyImmediate(box);
        return static_cast<float>(background) / static_cast<float>(n);
    }
    eng::Camera* camera = nullptr;
};
} // namespace

// With the player's point published, an avatar standing in the line of sight before it is cut
// away in a dither; the player itself, an avatar right before the camera (a portrait's speaker)
// and one off the line stay whole, and so does everything while no point is published.
TEST_F(CutBeforeTargetTest, AnAvatarBeforeThePlayerIsSeenThroughOthersStayWhole) {
    camera = eng::Object::create("Camera")->addComponent<eng::Camera>();
    camera->transform().setPosition({0.f, 1.f, -10.f});
    camera->transform().lookAlong({0.f, 0.f, 1.f});
    camera->clearColor = {1.f, 0.f, 1.f, 1.f};
    eng::Object::create("Sun")->addComponent<eng::Light>()->transform().lookAlong({0.f, -0.5f, 1.f});
    const glm::vec3 between(0.f, 1.f, -5.f);
    eng::ShaderGlobals::setVector("cullTargetPosWS", glm::vec4(0.f));
    EXPECT_EQ(seeThrough(between), 0.f) << "no point published";
    eng::ShaderGlobals::setVector("cullTargetPosWS", glm::vec4(0.f, 1.f, 0.f, 0.f));
    EXPECT_NEAR(seeThrough(between), 0.5f, 0.1f);
    EXPECT_EQ(seeThrough({0.f, 1.f, 0.f}), 0.f) << "the player";
    EXPECT_EQ(seeThrough({0.f, 1.f, -8.5f}), 0.f) << "right before the camera";
    EXPECT_EQ(seeThrough({2.5f, 1.f, -5.f}), 0.f) << "off the line of sight";
}

namespace {
// The camp boss room seen from straight above its fire, lit by nothing but its cluster lights,
// with the player spawned once the room is live.
class CampBossRoomTest : public testing_support::GfxFixture {
protected:
    // The avatar of that id, made by a locked battle's manager.
    Avatar* spawn(int id) {
        if (!manager) {
            manager = testing_support::makeManager();
            manager->m_battle->ifLocked = true;
        }
        Avatar* made = nullptr;
        manager->AddAvatar(id, [&](Avatar* a) { made = a; });
        return made;
    }
    BattleManager* manager = nullptr;
};
} // namespace

// The room's fire is the main point light of its obstruct grid, which takes up obstructers every
// frame: the player, spawned after the room came up, shades the floor behind it, and the shade
// moves with the player.
TEST_F(CampBossRoomTest, TheFireThrowsThePlayersShadowOnTheFloor) {
    ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
    eng::Object* room = ResourcesManager::instance().LoadSceneTemplateSynchronous("DefaultMap/Room_CampBoss");
    ASSERT_TRUE(room);
    room->setActive(true);
    eng::Object* camObject = eng::Object::create("Main Camera");
    camObject->transform().setPosition({3.5f, 14.f, 0.01f});
    camObject->transform().lookAlong({0.f, -1.f, -0.001f});
    auto* camera = camObject->addComponent<eng::Camera>();
    camera->fieldOfView = 40.f;
    Avatar* player = spawn(GlobalValuePropertyConfig::config().playerID);
    ASSERT_NE(player, nullptr);
    frames(3);
    auto floorAt = [&](const glm::vec3& world) {
        frames(2);
        const eng::Image img = eng::Renderer::instance()->readScreen();
        const glm::vec3 s = camera->worldToScreenPoint(world);
        const glm::vec4 c = img.color(static_cast<int>(s.x), static_cast<int>(s.y));
        return c.r + c.g + c.b;
    };
    // The fire stands at the middle of the room: a point 5 out along +x is behind a player at 3.
    const glm::vec3 behind(5.f, 0.f, 0.f);
    player->m_go->transform().setPosition({3.f, 0.f, 0.f});
    const float shaded = floorAt(behind);
    player->m_go->transform().setPosition({3.f, 0.f, 3.f});
    const float open = floorAt(behind);
    EXPECT_GT(open, shaded + 0.1f) << "open " << open << ", shaded " << shaded;
}

// The horned warlord's template leaves fading copies: stepped aside, it leaves one where it stood,
// glowing violet over the black background, and the place is empty once they are hidden.
TEST_F(CampBossRoomTest, TheWarlordLeavesAfterImagesWhereItStood) {
    ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
    auto features = eng::Resources::load<eng::RendererAsset>("Render/GameRenderer");
    ASSERT_TRUE(features);
    features->addTo(*eng::Renderer::instance());
    auto* camera = eng::Object::create("Main Camera")->addComponent<eng::Camera>();
    camera->transform().setPosition({0.f, 1.5f, -7.f});
    camera->transform().lookAlong({0.f, 0.f, 1.f});
    camera->clearColor = {0.f, 0.f, 0.f, 1.f};
    eng::Object::create("Sun")->addComponent<eng::Light>()->transform().lookAlong({0.f, -0.5f, 1.f});
    Avatar* warlord = spawn(3001);
    ASSERT_NE(warlord, nullptr);
    auto* creator = warlord->m_go->getComponent<AfterImageCreator>();
    ASSERT_NE(creator, nullptr);
    const glm::vec3 before(-1.8f, 0.f, 0.f);
    warlord->m_go->transform().setPosition(before);
    frames(8, 0.05);
    ASSERT_FALSE(creator->mActivedAfterImages.empty());
    warlord->m_go->transform().setPosition({1.8f, 0.f, 0.f});
    frames(1, 0.05);
    const eng::Image img = eng::Renderer::instance()->readScreen();
    if (const char* dir = std::getenv("GAME_SHOTS_DIR")) img.writePng(std::string(dir) + "/warlord-after-images.png");
    const glm::vec3 s = camera->worldToScreenPoint(before + glm::vec3(0.f, 1.2f, 0.f));
    const glm::vec4 copy = img.color(static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_GT(copy.b, 0.1f);
    EXPECT_GT(copy.b, copy.g * 1.5f) << "in its violet";
    creator->HideAllAfterImage();
    frames(1, 0.05);
    const glm::vec4 gone = eng::Renderer::instance()->readScreen().color(static_cast<int>(s.x), static_cast<int>(s.y));
    // Only the volumetric light's warm air is left over the black clear.
    EXPECT_LT(gone.b, 0.1f);
    EXPECT_LT(gone.b, gone.g * 1.5f + 0.01f) << "no violet left";
}
