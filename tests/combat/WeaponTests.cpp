#include "combat/material/GloableMaterialSettingConfig.h"
#include "combat/weapon/MeleeWeaponTrail.h"
#include "combat/weapon/Weapon.h"
#include "combat/weapon/WeaponHandle.h"
#include "core/GameFixture.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"

#include <string>
#include <vector>

namespace {
// A hand socket at height 1 holding a weapon whose hit points stand at given world positions.
class WeaponTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        socket = eng::Object::create("WeaponHand");
        socket->transform().setPosition({0.f, 1.f, 0.f});
        handle = socket->addComponent<WeaponHandle>();
    }

    static std::vector<eng::Ref<eng::Object>> points(eng::Object* weapon, const std::vector<glm::vec3>& at) {
        std::vector<eng::Ref<eng::Object>> out;
        for (glm::vec3 p : at) {
            eng::Object* o = eng::Object::create("HitPoint", weapon);
            o->transform().setPosition(p);
            out.emplace_back(o);
        }
        return out;
    }
    // A weapon in the socket with the two loops; with a model, a mesh renderer on the weapon
    // shader.
    Weapon* weapon(const std::vector<glm::vec3>& first, const std::vector<glm::vec3>& second = {}, bool model = false) {
        eng::Object* o = eng::Object::create("Blade", socket);
        Weapon* w = o->addComponent<Weapon>();
        w->hitPointList = points(o, first);
        w->hitPointList2 = points(o, second);
        if (model) o->addComponent<eng::MeshRenderer>()->setSharedMaterial(eng::Material::load("Models/Materials/Weapon"));
        handle->SwitchWeapon(o);
        return w;
    }

    eng::Object* socket = nullptr;
    WeaponHandle* handle = nullptr;
};
} // namespace

// The closed loop's segments, heights dropped, against the target's circle; nothing more than
// 2 above or below the socket.
TEST_F(WeaponTest, TheSweepMeetsCirclesTouchingTheBladeOnTheGroundWithinTwoOfTheSocketsHeight) {
    weapon({{0.f, 1.f, 0.5f}, {0.f, 1.2f, 1.5f}});
    struct Case {
        glm::vec3 pos;
        float range;
        bool hit;
    };
    const Case cases[] = {
        {{0.f, 0.f, 1.f}, 0.5f, true},      // on the blade
        {{0.45f, 0.f, 1.f}, 0.5f, true},    // beside it, closer than the radius
        {{0.55f, 0.f, 1.f}, 0.5f, false},   // beside it, further
        {{0.f, 0.f, 2.f}, 0.5f, true},      // the tip on the circle
        {{0.f, 0.f, 2.01f}, 0.5f, false},   // past the tip
        {{0.f, 2.99f, 1.f}, 0.5f, true},    // 1.99 above the socket
        {{0.f, 3.01f, 1.f}, 0.5f, false},   // 2.01 above
        {{0.f, -1.01f, 1.f}, 0.5f, false},  // 2.01 below
        {{3.f, 0.f, 0.f}, 0.5f, false},     // outside the arc
    };
    for (const Case& c : cases)
        EXPECT_EQ(handle->WeaponHitJudge(c.pos, c.range), c.hit) << c.pos.x << "," << c.pos.y << "," << c.pos.z;
}

TEST_F(WeaponTest, AShortFirstLoopFallsBackToTheSecondWhoseClosingSegmentCounts) {
    // The triangle (0,0) (2,0) (2,2): only its closing segment back to (0,0) passes near (0.8, 1.2).
    weapon({{9.f, 1.f, 9.f}}, {{0.f, 1.f, 0.f}, {2.f, 1.f, 0.f}, {2.f, 1.f, 2.f}});
    EXPECT_TRUE(handle->WeaponHitJudge({0.8f, 0.f, 1.2f}, 0.3f));
    EXPECT_FALSE(handle->WeaponHitJudge({9.f, 0.f, 9.f}, 0.3f)) << "the short first loop is not used";
}

TEST_F(WeaponTest, ALoopAroundTheTargetWithoutTouchingItMisses) {
    weapon({{-2.f, 1.f, -2.f}, {2.f, 1.f, -2.f}, {2.f, 1.f, 2.f}, {-2.f, 1.f, 2.f}});
    EXPECT_FALSE(handle->WeaponHitJudge({0.f, 0.f, 0.f}, 0.5f));
    EXPECT_TRUE(handle->WeaponHitJudge({1.8f, 0.f, 0.f}, 0.5f));
}

TEST_F(WeaponTest, WithoutALoopOrAWeaponNothingIsHit) {
    EXPECT_FALSE(handle->WeaponHitJudge({0.f, 0.f, 0.f}, 5.f)) << "no weapon";
    weapon({{0.f, 1.f, 0.f}}, {{0.f, 1.f, 1.f}});
    eng::LogCapture log;
    EXPECT_FALSE(handle->WeaponHitJudge({0.f, 0.f, 0.f}, 5.f));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Blade->未配置碰撞信息"));
}

// The threshold drops by fadeSpeed per rendered frame and reaches 0 after
// ceiling(threshold / fadeSpeed) frames.
TEST_F(WeaponTest, TheMeltInReachesZeroAfterCeilingOfThresholdOverFadeSpeedFrames) {
    Weapon* w = weapon({}, {}, true);
    eng::Material* m = w->GetWeaponMat();
    ASSERT_NE(m, nullptr);
    struct Case {
        float threshold;
        int frames;
    };
    for (Case c : {Case{1.f, 100}, Case{0.025f, 3}, Case{0.01f, 1}}) {
        w->SetWeaponFadeState(c.threshold);
        EXPECT_FLOAT_EQ(m->getFloat("_MeltThreshod"), c.threshold);
        int n = 0;
        while (!w->ifFadeOver && n < 1000) {
            frames(1);
            ++n;
        }
        EXPECT_EQ(n, c.frames) << c.threshold;
        EXPECT_EQ(m->getFloat("_MeltThreshod"), 0.f);
    }
}

// The flash sets the hit colour and fades "_RimColorFactor" from attckTipsColorPow in steps of
// 0.02 s of engine time; a second warning restarts it from full strength, and the first one no
// longer switches the rim off.
TEST_F(WeaponTest, ASecondWarningRestartsTheRimFlashFromFullStrength) {
    Weapon* w = weapon({}, {}, true);
    eng::Material* m = w->GetWeaponMat();
    const auto& settings = GloableMaterialSettingConfig::config();
    const float p = settings.attckTipsColorPow;
    w->SetAttackTips(0.1f);
    EXPECT_TRUE(m->isKeywordEnabled("RIM_LIGHT"));
    EXPECT_EQ(m->getColor("_RimColor"), settings.HitColor);
    EXPECT_FLOAT_EQ(m->getFloat("_RimColorFactor"), p);
    frames(2, 0.021);
    EXPECT_NEAR(m->getFloat("_RimColorFactor"), p * 0.6f, 1e-4f);

    w->SetAttackTips(0.1f);
    EXPECT_FLOAT_EQ(m->getFloat("_RimColorFactor"), p);
    frames(4, 0.021);
    EXPECT_TRUE(m->isKeywordEnabled("RIM_LIGHT")) << "the first flash would have ended by now";
    EXPECT_NEAR(m->getFloat("_RimColorFactor"), p * 0.2f, 1e-4f);
    frames(3, 0.021);
    EXPECT_FALSE(m->isKeywordEnabled("RIM_LIGHT"));
}

namespace {
// A weapon with a trail from a base 1 m to a tip 2 m above the weapon's origin.
class TrailTest : public WeaponTest {
protected:
    MeleeWeaponTrail* trail(int subdivisions) {
        eng::Object* o = eng::Object::create("Sword");
        eng::Object* base = eng::Object::create("TrailBase", o);
        base->transform().setLocalPosition({0.f, 1.f, 0.f});
        eng::Object* tip = eng::Object::create("TrailTip", o);
        tip->transform().setLocalPosition({0.f, 2.f, 0.f});
        auto* t = o->addComponent<MeleeWeaponTrail>();
        t->setEnabled(false);
        t->_base = base;
        t->_tip = tip;
        t->_lifeTime = 1.f;
        t->_colors = {glm::vec4(1.f), glm::vec4(1.f, 1.f, 1.f, 0.f)};
        t->_sizes = {1.f, 0.f};
        t->_maxVertexDistance = 0.3f;
        t->subdivisions = subdivisions;
        sword = o;
        weaponOf = o->addComponent<Weapon>();
        return t;
    }
    // One rendered frame of 0.1 s after moving the sword 0.5 along +x.
    void swing() {
        sword->transform().translate({0.5f, 0.f, 0.f});
        frames(1, 0.1);
    }
    eng::Object* sword = nullptr;
    Weapon* weaponOf = nullptr;
};
} // namespace

// Each point gives a base and a tip vertex; its colour and size follow its age over the life,
// so the newest pair sits on the blade and older ones shrink about their middles and fade.
TEST_F(TrailTest, TheRibbonHasTwoVerticesPerPointWithColourAndSizeOverTheirAge) {
    MeleeWeaponTrail* t = trail(1);
    weaponOf->BeginTrailTool();
    ASSERT_NE(t->trailObject(), nullptr);
    EXPECT_FALSE(t->trailObject()->getComponent<eng::MeshRenderer>()->castShadows);
    for (int i = 0; i < 4; ++i) swing();
    ASSERT_EQ(t->points().size(), 4u);
    const auto& v = t->trailMesh()->vertices();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(t->trailMesh()->indices().size(), 18u);
    // The newest point, at the sword's last place (x = 2), age 0.
    EXPECT_NEAR(glm::distance(v[6].position, glm::vec3(2.f, 1.f, 0.f)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(v[7].position, glm::vec3(2.f, 2.f, 0.f)), 0.f, 1e-4f);
    EXPECT_NEAR(v[7].color.a, 1.f, 1e-4f);
    // The oldest, 0.3 s old: 70 % of its width about y = 1.5, 70 % opaque.
    EXPECT_NEAR(v[0].position.y, 1.5f - 0.35f, 1e-3f);
    EXPECT_NEAR(v[1].position.y, 1.5f + 0.35f, 1e-3f);
    EXPECT_NEAR(v[0].position.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v[0].color.a, 0.7f, 1e-3f);

    // Points older than the life go; the end hides the ribbon at once.
    t->Emit(false);
    frames(12, 0.1);
    EXPECT_TRUE(t->points().empty());
    EXPECT_TRUE(t->trailMesh()->vertices().empty());
    eng::Ref<eng::Object> ribbon = t->trailObject();
    weaponOf->EndTrailTool();
    ASSERT_TRUE(ribbon);
    EXPECT_FALSE(ribbon->activeSelf());
    frames(1);
    EXPECT_FALSE(ribbon);
}

TEST_F(TrailTest, SmoothingPassesThroughTheRecordedPointsInSubdivisionSteps) {
    MeleeWeaponTrail* t = trail(4);
    weaponOf->BeginTrailTool();
    for (int i = 0; i < 3; ++i) swing();
    ASSERT_EQ(t->points().size(), 3u);
    const auto& s = t->smoothedPoints();
    ASSERT_EQ(s.size(), 9u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(glm::distance(s[i * 4].tipPosition, t->points()[i].tipPosition), 0.f, 1e-4f) << i;
    EXPECT_EQ(t->trailMesh()->vertices().size(), 18u);
}
