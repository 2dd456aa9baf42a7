#include "combat/material/GloableMaterialSettingConfig.h"
#include "combat/weapon/MeleeWeaponTrail.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/gfx/Camera.h"
#include "combat/weapon/Weapon.h"
#include "combat/weapon/WeaponHandle.h"
#include "core/GameFixture.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Template.h"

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

// The flash sets the hit colour and fades "_RimColorFactor" from attckTipsColorPow by the
// engine time passed, set every 0.02 s; a second warning restarts it from full strength, and the
// first one no longer switches the rim off.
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
    EXPECT_NEAR(m->getFloat("_RimColorFactor"), p * (1.f - 0.042f / 0.1f), 1e-4f);

    w->SetAttackTips(0.1f);
    EXPECT_FLOAT_EQ(m->getFloat("_RimColorFactor"), p);
    frames(4, 0.021);
    EXPECT_TRUE(m->isKeywordEnabled("RIM_LIGHT")) << "the first flash would have ended by now";
    EXPECT_NEAR(m->getFloat("_RimColorFactor"), p * (1.f - 0.084f / 0.1f), 1e-4f);
    frames(1, 0.021);
    EXPECT_FALSE(m->isKeywordEnabled("RIM_LIGHT"));
}

namespace {
// A weapon with a trail from a base 1 m to a tip 2 m above the weapon's origin, at the
// component's defaults (distances 0.1 and 10, 3 degrees, 4 subdivisions, life 1 s).
class TrailTest : public WeaponTest {
protected:
    MeleeWeaponTrail* trail() {
        eng::Object* o = eng::Object::create("Sword");
        eng::Object* base = eng::Object::create("TrailBase", o);
        base->transform().setLocalPosition({0.f, 1.f, 0.f});
        eng::Object* tip = eng::Object::create("TrailTip", o);
        tip->transform().setLocalPosition({0.f, 2.f, 0.f});
        auto* t = o->addComponent<MeleeWeaponTrail>();
        t->setEnabled(false);
        t->_base = base;
        t->_tip = tip;
        sword = o;
        weaponOf = o->addComponent<Weapon>();
        eng::Object::create("Camera")->addComponent<eng::Camera>();
        return t;
    }
    // Moves the sword by d, then one rendered frame of 0.05 s.
    void move(const glm::vec3& d) {
        sword->transform().translate(d);
        frames(1, 0.05);
    }
    eng::Object* sword = nullptr;
    Weapon* weaponOf = nullptr;
};
} // namespace

// The first three samples need only a move beyond the minimum distance; then a sample needs a
// turn of the tip path beyond 3 degrees or a move beyond the maximum. Between samples the newest
// one rides on the blade.
TEST_F(TrailTest, SamplesAreTakenByDistanceThenByTurnOrLongMove) {
    MeleeWeaponTrail* t = trail();
    weaponOf->BeginTrailTool();
    ASSERT_NE(t->trailObject(), nullptr);
    EXPECT_FALSE(t->trailObject()->getComponent<eng::MeshRenderer>()->castShadows);
    move({0.05f, 0.f, 0.f});
    EXPECT_TRUE(t->points().empty()); // not beyond 0.1 from where it was enabled
    for (int i = 0; i < 3; ++i) move({0.5f, 0.f, 0.f});
    ASSERT_EQ(t->points().size(), 3u);
    // Straight on: no new sample, the newest follows the blade.
    move({0.5f, 0.f, 0.f});
    move({0.5f, 0.f, 0.f});
    ASSERT_EQ(t->points().size(), 3u);
    EXPECT_NEAR(t->points().back().tipPosition.x, sword->transform().position().x, 1e-5f);
    // A turn is seen in the stored path a frame later.
    move({0.f, 0.f, 0.5f});
    move({0.f, 0.f, 0.5f});
    EXPECT_EQ(t->points().size(), 4u);
    // Straight again, but further than the maximum in one frame.
    move({0.f, 0.f, 0.5f});
    const size_t before = t->points().size();
    move({0.f, 0.f, 10.5f});
    EXPECT_EQ(t->points().size(), before + 1);
}

// Four samples with 4 subdivisions: 1 + 3 x 5 = 16 smoothed entries, all from the spline, which
// passes through the four tips; the ribbon spans base to tip without sizes and fades from white
// without colours.
TEST_F(TrailTest, FourSamplesGiveSixteenSplinePointsAndTheRibbonFollowsThem) {
    MeleeWeaponTrail* t = trail();
    weaponOf->BeginTrailTool();
    frames(1, 0.05); // started where it stands
    const glm::vec3 path[4] = {{0.5f, 0.f, 0.f}, {0.f, 0.f, 0.5f}, {-0.5f, 0.f, 0.f}, {0.f, 0.f, -0.5f}};
    for (const glm::vec3& d : path) move(d);
    ASSERT_EQ(t->points().size(), 4u);
    const auto& s = t->smoothedPoints();
    ASSERT_EQ(s.size(), 16u);
    const glm::vec3 tips[4] = {t->points()[0].tipPosition, t->points()[1].tipPosition, t->points()[2].tipPosition,
                               t->points()[3].tipPosition};
    const auto curve = MeleeWeaponTrail::CatmullRom(tips, 4);
    ASSERT_EQ(curve.size(), 16u);
    for (size_t i = 0; i < 16; ++i) EXPECT_NEAR(glm::distance(s[i].tipPosition, curve[i]), 0.f, 1e-5f) << i;
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(glm::distance(curve[k * 5], tips[k]), 0.f, 1e-5f) << k;
    // Times run from the first sample's towards the last's.
    EXPECT_FLOAT_EQ(s[0].timeCreated, t->points()[0].timeCreated);
    EXPECT_LT(s[15].timeCreated, t->points()[3].timeCreated);

    const auto& v = t->trailMesh()->vertices();
    ASSERT_EQ(v.size(), 32u);
    EXPECT_EQ(t->trailMesh()->indices().size(), 6u * 15u);
    EXPECT_NEAR(glm::distance(v[31].position, s[15].tipPosition), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(v[30].position, s[15].basePosition), 0.f, 1e-5f);
    const float age = static_cast<float>(eng::Time::time()) - s[0].timeCreated;
    EXPECT_NEAR(v[0].color.a, 1.f - age, 1e-4f);
    EXPECT_NEAR(v[0].color.r, 1.f - age, 1e-4f);
    EXPECT_FLOAT_EQ(v[2].uv.x, 1.f / 16.f);

    // Samples die by age; the end of the swing removes the ribbon's object.
    t->Emit(false);
    frames(25, 0.05);
    EXPECT_TRUE(t->points().empty());
    EXPECT_TRUE(t->trailMesh()->vertices().empty());
    eng::Ref<eng::Object> ribbon = t->trailObject();
    weaponOf->EndTrailTool();
    ASSERT_TRUE(ribbon);
    EXPECT_FALSE(ribbon->activeSelf());
    frames(1);
    EXPECT_FALSE(ribbon);
}

// Colours and sizes blend over the age; an emit time stops emitting when it runs out.
TEST_F(TrailTest, ColoursSizesAndEmitTime) {
    MeleeWeaponTrail* t = trail();
    t->_colors = {glm::vec4(1.f, 0.f, 0.f, 1.f), glm::vec4(0.f, 0.f, 1.f, 0.f)};
    t->_sizes = {1.f, 0.f};
    t->_emitTime = 0.5f;
    weaponOf->BeginTrailTool();
    frames(1, 0.05);
    move({0.5f, 0.f, 0.f});
    move({0.5f, 0.f, 0.f});
    const auto& v = t->trailMesh()->vertices();
    ASSERT_EQ(v.size(), 12u); // 1 + 5 smoothed entries
    const float age = static_cast<float>(eng::Time::time()) - t->smoothedPoints()[0].timeCreated;
    EXPECT_NEAR(v[0].color.r, 1.f - age, 1e-4f);
    EXPECT_NEAR(v[0].color.b, age, 1e-4f);
    // Size (1 - age) of the blade added half each side.
    EXPECT_NEAR(v[1].position.y - v[0].position.y, 1.f + (1.f - age), 1e-4f);
    for (int i = 0; i < 10; ++i) move({0.f, 0.f, 0.f});
    EXPECT_FALSE(t->Emit());
}

// A one-entry colour or size list holds all through a sample's life, and the ribbon still
// draws; sizes and lengths a template gives out of range are logged and the defaults kept.
TEST_F(TrailTest, OneEntryListsDrawAndTemplateSizesAreHeld) {
    MeleeWeaponTrail* t = trail();
    t->_colors = {glm::vec4(0.f, 1.f, 0.f, 1.f)};
    t->_sizes = {0.5f};
    weaponOf->BeginTrailTool();
    frames(1, 0.05);
    move({0.5f, 0.f, 0.f});
    move({0.5f, 0.f, 0.f});
    const auto& v = t->trailMesh()->vertices();
    ASSERT_EQ(v.size(), 12u);
    for (const eng::Vertex& x : v) EXPECT_EQ(x.color, glm::vec4(0.f, 1.f, 0.f, 1.f));
    EXPECT_NEAR(v[1].position.y - v[0].position.y, 1.5f, 1e-4f);

    std::string colours = "[";
    for (int i = 0; i < 300; ++i) colours += (i ? ", " : "") + std::string("[1, 1, 1, 1]");
    colours += "]";
    eng::LogCapture log;
    eng::Object* o = eng::Templates::instantiateNode(nlohmann::json::parse(
        R"({"name": "Hostile", "components": [{"type": "MeleeWeaponTrail", "_lifeTime": 0, "subdivisions": 2147483647,
            "_sizes": [1], "_colors": )" + colours + "}]}"),
        nullptr, true, "Hostile");
    ASSERT_TRUE(o);
    auto* h = o->getComponent<MeleeWeaponTrail>();
    ASSERT_TRUE(h);
    EXPECT_FLOAT_EQ(h->_lifeTime, 1.f);
    EXPECT_EQ(h->subdivisions, 4);
    EXPECT_TRUE(h->_colors.empty());
    EXPECT_EQ(h->_sizes, std::vector<float>{1.f});
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "Hostile: field _lifeTime has the wrong kind (outside 0.001 to"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "Hostile: field subdivisions has the wrong kind (outside 0 to 64; 4 is used)"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "Hostile: field _colors has the wrong kind (300 items, more than 256)"));
    EXPECT_EQ(log.entries().size(), 3u);
}
