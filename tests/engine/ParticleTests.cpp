/*
 * Checks particle emitters that are built from JSON fields in the way effect templates are. The
 * first fixture runs frames of fixed length and compares particle counts, positions, sizes and
 * colours with values worked out by hand, so no renderer is needed. The second draws through a
 * camera and reads pixels back at projected world positions. Emitters start playing when they are
 * enabled unless told otherwise, so tests set position and scale before the first frame runs.
 */
#include "engine/base/Log.h"
#include "engine/fx/ParticleFeature.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "support/GfxFixture.h"

#include <nlohmann/json.hpp>

using namespace eng;
using nlohmann::json;

namespace {
class ParticleTest : public testing_support::EngineFixture {
protected:
    // An emitter made from template fields, as effect templates make them.
    ParticleSystem* make(json fields, const glm::vec3& at = glm::vec3(0.f)) {
        // The fields are taken by value, so adding the type leaves the caller's JSON as it was.
        fields["type"] = "ParticleSystem";
        Object* o = Templates::instantiateNode(json{{"name", "Emitter"}, {"components", json::array({fields})}});
        // The move comes before any frame has run, so a burst at time zero already starts from
        // here.
        o->transform().setPosition(at);
        return o->getComponent<ParticleSystem>();
    }
    // Rendered frames of 1/60 s covering the given seconds.
    void run(float seconds) { frames(static_cast<int>(std::lround(seconds * 60.f))); }
};
} // namespace

TEST_F(ParticleTest, BurstsAndRatesEmitTheirCountsOverTime) {
    struct Case {
        const char* name;
        json fields;
        float seconds;
        size_t expected;
    };
    // Lifetimes of 5 s outlast the runs, so the number of living particles equals the number
    // emitted. Rate 20 stops after its 1 s duration at 20 although the run lasts 1.5 s. Rate 10
    // over four loops of 0.5 s gives 20. The looping burst fires at 0, 0.5 and 1.0 s within 1.2 s,
    // which makes 3 x 4 = 12.
    const Case cases[] = {
        {"one burst", {{"bursts", {{{"time", 0}, {"count", 12}}}}, {"lifetime", 5}}, 1.f, 12},
        {"late burst not yet due", {{"bursts", {{{"time", 0.5}, {"count", 7}}}}, {"lifetime", 5}}, 0.4f, 0},
        {"late burst due", {{"bursts", {{{"time", 0.5}, {"count", 7}}}}, {"lifetime", 5}}, 0.6f, 7},
        {"rate stops at the duration", {{"rate", 20}, {"duration", 1}, {"lifetime", 5}}, 1.5f, 20},
        {"rate over part of the cycle", {{"rate", 30}, {"duration", 2}, {"lifetime", 5}}, 1.f, 30},
        {"rate across loops", {{"rate", 10}, {"duration", 0.5}, {"loop", true}, {"lifetime", 5}}, 2.f, 20},
        {"burst every cycle", {{"bursts", {{{"time", 0}, {"count", 4}}}}, {"duration", 0.5}, {"loop", true}, {"lifetime", 5}},
         1.2f, 12},
        {"capped", {{"bursts", {{{"time", 0}, {"count", 50}}}}, {"maxParticles", 20}, {"lifetime", 5}}, 0.2f, 20},
        {"not playing on enable", {{"bursts", {{{"time", 0}, {"count", 5}}}}, {"playOnEnable", false}}, 1.f, 0},
    };
    for (const Case& c : cases) {
        ParticleSystem* p = make(c.fields);
        run(c.seconds);
        EXPECT_EQ(p->particles().size(), c.expected) << c.name;
        Object::destroy(p->object());
        frames(1);  // the destroy happens at the end of the frame, the next case starts clean
    }
}

TEST_F(ParticleTest, ParticlesMoveFallAndExpireAtTheirLifetime) {
    ParticleSystem* p = make({{"bursts", {{{"time", 0}, {"count", 10}}}},
                              {"lifetime", 0.5},
                              {"duration", 0.2},
                              {"startSpeed", 4},
                              {"spread", 0},
                              {"gravity", 1}},
                             {1.f, 2.f, 3.f});
    // These 15 frames pass the 0.2 s duration, so emission has ended while the particles are still
    // in flight.
    run(0.25f);
    ASSERT_EQ(p->particles().size(), 10u);
    // Straight up at 4 m/s under gravity: 4t - g t^2 / 2 after t seconds.
    const float t = p->particles()[0].age;
    // The age is read from a particle and used in the formula below, so the height is compared at
    // the time the simulation itself has reached.
    EXPECT_NEAR(t, 0.25f, 1e-4f);
    for (const auto& q : p->particles()) {
        EXPECT_NEAR(q.position.x, 1.f, 1e-4f);
        // At t = 0.25 this is 2 + 1 - 0.307 = 2.693. The tolerance demands the exact parabola:
        // plain Euler steps of 1/60 s would be about 0.02 off.
        EXPECT_NEAR(q.position.y, 2.f + 4.f * t - 0.5f * 9.81f * t * t, 1e-3f);
        EXPECT_NEAR(q.position.z, 3.f, 1e-4f);
    }
    // Now at 0.45 s, just short of the 0.5 s lifetime; the next run goes past it.
    run(0.2f);
    EXPECT_EQ(p->particles().size(), 10u);
    EXPECT_TRUE(p->isAlive());
    run(0.1f);
    EXPECT_TRUE(p->particles().empty());
    EXPECT_FALSE(p->isAlive()) << "a one-shot is over once its particles are";

    // Reactivated (as a pooled visual is) it plays again from the start.
    p->object()->setActive(false);
    p->object()->setActive(true);
    run(0.1f);
    // Ten and not twenty: the second play starts from an empty emitter.
    EXPECT_EQ(p->particles().size(), 10u);
}

TEST_F(ParticleTest, OverLifeKeysAndLocalSpaceFollowTheEmitter) {
    ParticleSystem* p = make({{"bursts", {{{"time", 0}, {"count", 1}}}},
                              {"lifetime", 1},
                              {"startSpeed", 0},
                              {"startSize", 0.5},
                              {"startColor", "#ff0000"},
                              {"colorOverLife", {"#ffffffff", "#ffffff00"}},
                              {"sizeOverLife", {1, 3}},
                              {"space", "local"}});
    run(0.5f);
    ASSERT_EQ(p->particles().size(), 1u);
    const auto& q = p->particles()[0];
    // Halfway through life the size factor lies midway between 1 and 3, so 0.5 x 2 = 1. The alpha
    // is likewise midway between ff and 00.
    EXPECT_NEAR(p->currentSize(q), 0.5f * 2.f, 0.02f);
    EXPECT_NEAR(p->currentColor(q).a, 0.5f, 0.02f);
    // The keys are white and multiply the start colour, so red stays red and only the alpha
    // changes.
    EXPECT_NEAR(p->currentColor(q).r, 1.f, 1e-4f);
    EXPECT_NEAR(p->currentColor(q).g, 0.f, 1e-4f);
    p->transform().setPosition({5.f, 0.f, 0.f});
    // No frame has run since the move: in local space the world position is worked out from the
    // emitter's transform when asked.
    EXPECT_NEAR(p->worldPosition(q).x, 5.f, 1e-4f);
}

TEST_F(ParticleTest, EachEmitterTakesSizeAndSpeedFromItsOwnScale) {
    const json fields = {{"bursts", {{{"time", 0}, {"count", 3}}}}, {"lifetime", 5}, {"startSpeed", 2},
                         {"startSize", 0.25}, {"spread", 0}, {"type", "ParticleSystem"}};
    // A root emitter with an emitter part one metre above it and an inactive one.
    Object* root = Templates::instantiateNode(json{
        {"name", "Root"},
        {"components", {fields}},
        {"children", {{{"name", "Part"}, {"position", {0, 1, 0}}, {"components", {fields}}},
                      {{"name", "Off"}, {"active", false}, {"components", {fields}}}}}});
    auto* rootEmitter = root->getComponent<ParticleSystem>();
    auto* part = root->findChild("Part")->getComponent<ParticleSystem>();
    // An effect scaled as a whole: the object and its active parts.
    for (Object* o : {root, root->findChild("Part")}) o->transform().setLocalScale(glm::vec3(2.f));
    // A single frame emits the bursts and moves the particles for 1/60 s, which is the 4/60 in the
    // height expected of the part.
    frames(1);
    for (ParticleSystem* e : {rootEmitter, part}) {
        ASSERT_EQ(e->particles().size(), 3u);
        // Start size 0.25 times the emitter's own scale 2. The part hangs under a root that is
        // also doubled, so taking the combined scale of 4 would give 1.
        EXPECT_FLOAT_EQ(e->particles()[0].size, 0.5f);
        EXPECT_NEAR(glm::length(e->particles()[0].velocity), 4.f, 1e-4f);
    }
    // The part sits twice as far up under the doubled root, and its own scale does not compound.
    EXPECT_NEAR(part->particles()[0].position.y, 2.f + 4.f / 60.f, 1e-3f);
    EXPECT_TRUE(root->findChild("Off")->getComponent<ParticleSystem>()->particles().empty());
}

TEST_F(ParticleTest, BadFieldsAreLoggedAndKeepTheirDefaults) {
    LogCapture log;
    // Five fields are wrong in different ways: a word for a number, three values for a range, an
    // unknown blend name, a colour that is not in hex and a burst without a count. The good
    // startSize after them must still be applied.
    ParticleSystem* p = make({{"rate", "many"},
                              {"lifetime", {1, 2, 3}},
                              {"blend", "glitter"},
                              {"startColor", "red"},
                              {"bursts", {{{"time", 0}}}},
                              {"startSize", 0.7}});
    for (const char* field : {"rate", "lifetime", "blend", "startColor", "bursts"})
        EXPECT_TRUE(log.contains(LogLevel::Warning, std::string("field ") + field + " has the wrong kind")) << field;
    // A default-made Settings supplies the expected values, so the test need not change when a
    // default does.
    const ParticleSystem::Settings defaults;
    EXPECT_EQ(p->settings.rate, defaults.rate);
    EXPECT_EQ(p->settings.lifetime.max, defaults.lifetime.max);
    EXPECT_EQ(p->settings.blend, defaults.blend);
    EXPECT_TRUE(p->settings.bursts.empty());
    EXPECT_FLOAT_EQ(p->settings.startSize.min, 0.7f);
}

namespace {
// A camera at the origin looking along +z at emitters two metres ahead.
class ParticleDrawTest : public testing_support::GfxFixture {
protected:
    void SetUp() override {
        GfxFixture::SetUp();
        camera = Object::create("Camera")->addComponent<Camera>();
        // On black, whatever brightness is read back comes from the particles.
        camera->clearColor = {0.f, 0.f, 0.f, 1.f};
    }
    ParticleSystem* emitter(const json& extra, const glm::vec3& at) {
        json fields = {{"type", "ParticleSystem"}, {"bursts", {{{"time", 0}, {"count", 1}}}},
                       {"lifetime", 10},           {"startSpeed", 0},
                       {"startSize", 0.8}};
        // Merged last, so a test can replace the defaults above as well as add to them. One
        // particle without speed stays at the emitter, where its centre can be sampled.
        fields.update(extra);
        Object* o = Templates::instantiateNode(json{{"name", "Emitter"}, {"components", {fields}}});
        o->transform().setPosition(at);
        return o->getComponent<ParticleSystem>();
    }
    glm::vec4 at(const Image& img, const glm::vec3& world) const {
        // Going through the camera keeps the tests free of fixed pixel coordinates, which would
        // depend on the image size.
        glm::vec3 s = camera->worldToScreenPoint(world);
        return img.color(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    Camera* camera = nullptr;
};
} // namespace

TEST_F(ParticleDrawTest, BillboardsShowWhereTheParticlesAre) {
    // Billboards 0.8 wide at x = -0.6 and 0.6 reach to -0.2 and 0.2, which leaves a clear gap
    // around x = 0 to sample.
    const glm::vec3 glowAt(-0.6f, 0.f, 2.f), discAt(0.6f, 0.f, 2.f);
    emitter({{"startColor", "#ff2000"}, {"blend", "additive"}}, glowAt);
    emitter({{"startColor", "#2040ff"}, {"blend", "alpha"}, {"sprite", "disc"}}, discAt);
    frames(2);
    Image img = Renderer::instance()->readScreen();
    auto* feature = dynamic_cast<ParticleFeature*>(Renderer::instance()->findFeature("Particles"));
    ASSERT_TRUE(feature);
    EXPECT_EQ(feature->lastBillboards(), 2);

    const glm::vec4 glow = at(img, glowAt), disc = at(img, discAt);
    EXPECT_GT(glow.r, 0.5f);
    // Comparing channels with a margin proves the colour and not just some brightness.
    EXPECT_GT(glow.r, glow.b + 0.2f);
    EXPECT_GT(disc.b, 0.6f);
    EXPECT_GT(disc.b, disc.r + 0.3f);
    // The glow fades towards its rim; the space between and around the two stays clear.
    EXPECT_LT(at(img, glowAt + glm::vec3(0.f, 0.36f, 0.f)).r, glow.r * 0.5f);
    EXPECT_LT(glm::length(glm::vec3(at(img, {0.f, 0.f, 2.f}))), 0.05f);
    EXPECT_LT(glm::length(glm::vec3(at(img, {0.f, 0.7f, 2.f}))), 0.05f);

    // Off the camera's layers, nothing is drawn.
    camera->cullingMask = 0;
    frames(1);
    EXPECT_EQ(feature->lastBillboards(), 0);
}
