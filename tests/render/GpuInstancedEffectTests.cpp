/*
 * Checks two effects whose instances live in GPU buffers, are moved by compute kernels and are
 * drawn with an indirect call. The seeding and group count functions are static, so they are
 * tested directly with small worked cases. The other checks activate an effect, run frames, and
 * read back its buffers and the recorded dispatches to compare them with values worked out by
 * hand. Activation creates the buffers and deactivation releases them, so every read-back has to
 * happen while the object is active.
 */
#include "support/GfxFixture.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "render/gpufx/BodyEffect.h"
#include "render/gpufx/GPU_ParticalSystem.h"

#include <nlohmann/json.hpp>

using namespace eng;

namespace {
// A shape of n vertices on the x axis at x = 0, 1, 2, ... with uv (x, 0).
std::shared_ptr<Mesh> lineShape(int n) {
    // Needs n of at least 3, because the index list below names vertices 0 to 2. As x equals the
    // vertex number, a position read back later tells directly which vertices it came from.
    std::vector<Vertex> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        v[static_cast<size_t>(i)].position = glm::vec3(static_cast<float>(i), 0.f, 0.f);
        v[static_cast<size_t>(i)].uv = glm::vec2(static_cast<float>(i), 0.f);
    }
    auto m = std::make_shared<Mesh>("line");
    m->set(std::move(v), {0, 1, 2});
    return m;
}
float zero() { return 0.f; }

// An inactive body effect of cubes on the 500-point line shape, pushed from a pusher at
// `pusherAt`, without noise; the test finishes it and turns it on.
struct Body {
    // Plain pointers to scene objects. The effect keeps the address of the pusher's transform, so
    // the pusher must exist for as long as the effect runs.
    Object* object;
    BodyEffect* fx;
    Object* pusher;
};
Body bodyEffect(glm::vec3 pusherAt, int population, float moveFactor, float meshScaleFactor) {
    Body body{Object::create("Body"), nullptr, Object::create("Pusher")};
    // Kept inactive so that the buffers are made from the final fields, including those a test
    // sets after this function returns.
    body.object->setActive(false);
    BodyEffect* fx = body.fx = body.object->addComponent<BodyEffect>();
    body.pusher->transform().setPosition(pusherAt);
    fx->targetPosition = &body.pusher->transform();
    fx->population = population;
    fx->moveFactor = moveFactor;
    fx->noiseFactor = 0.f;
    fx->meshScaleFactor = meshScaleFactor;
    MeshBuilder b;
    b.box({0.4f, 0.4f, 0.4f}, glm::vec4(1.f));
    fx->mesh = b.build("cube");
    fx->mesh_shape = lineShape(500);
    // A copy, so changes to this effect's material do not touch the loaded one.
    fx->material = std::make_shared<Material>(*Material::load("Material/BodyBurst"));
    fx->compute = ComputeShader::load("GpuFx/BodyEffect");
    return body;
}

class GpuInstancedEffectTest : public testing_support::GfxFixture {
protected:
    void SetUp() override {
        GfxFixture::SetUp();
        camera = Object::create("Camera")->addComponent<Camera>();
        camera->transform().setPosition({0.f, 1.f, -6.f});
        camera->transform().lookAlong({0.f, 0.f, 1.f});
        camera->clearColor = glm::vec4(0.f, 0.f, 0.f, 1.f);
        Object::create("Sun")->addComponent<Light>()->transform().lookAlong({0.f, -1.f, 1.f});
    }
    Camera* camera = nullptr;
};
} // namespace

// Seeding walks the shape in steps of vertices / population. For instance i, a = i * step, b is
// its whole part and d = a - b, and the position is d * v[b] + (1 - d) * v[b + 1]. With 4 vertices
// and 3 instances, instance 1 gives 0.333 * 1 + 0.667 * 2 = 1.667.
TEST(BodyEffectSeed, FollowsTheShapeWithTheLowerVertexWeighedByTheFraction) {
    struct Case {
        int vertices, population;
        float scale;
        int checkInstance;
        glm::vec3 expected;
        // Marks an instance whose whole matrix must be zero, because vertex b + 1 would lie past
        // the end of the shape.
        bool zero;
    };
    // At d = 0.5 both weights are equal, so that case passes with them either way round. The whole
    // steps and the step of 4/3 are the ones that fix which vertex gets which weight.
    const Case cases[] = {
        // step 10: instance i lies at vertex 10i + 1 exactly (d = 0 weighs the upper one)
        {1000, 100, 1.f, 7, {71.f, 0.f, 0.f}, false},
        // step 1.0 on 500: the last instance (b = 499 = V - 1) stays zero
        {500, 500, 1.f, 499, {0.f, 0.f, 0.f}, true},
        {500, 500, 1.f, 498, {499.f, 0.f, 0.f}, false},
        // step 2.5: a = 2.5, b = 2, d = 0.5 -> halfway between 2 and 3
        {10, 4, 1.f, 1, {2.5f, 0.f, 0.f}, false},
        // step 4/3: a = 1.333, b = 1, d = 0.333 -> 0.333 * 1 + 0.667 * 2
        {4, 3, 1.f, 1, {1.f / 3.f + 2.f * 2.f / 3.f, 0.f, 0.f}, false},
        // a shape scaled (2, 1, 1): doubled
        {1000, 100, 2.f, 7, {142.f, 0.f, 0.f}, false},
    };
    for (const Case& c : cases) {
        auto shape = lineShape(c.vertices);
        auto seed = BodyEffect::Seed(*shape, c.population, c.scale, zero);
        ASSERT_EQ(static_cast<int>(seed.size()), c.population);
        const auto& m = seed[static_cast<size_t>(c.checkInstance)];
        EXPECT_NEAR(m.mat[3].x, c.expected.x, 1e-3f) << c.vertices << "/" << c.population << " #" << c.checkInstance;
        if (c.zero) EXPECT_EQ(m.mat, glm::mat4(0.f)) << "left zero";
        else {
            EXPECT_EQ(m.mat[0][0], 1.f) << "unit scale";
            EXPECT_EQ(m.color, glm::vec4(1.f, 0.f, 0.f, 1.f)) << "random 0 is red";
            // The uv is interpolated like the position but not scaled. In the last case 142 / 2
            // gives 71, the same uv as in the first.
            EXPECT_NEAR(m.uv.x, c.expected.x / c.scale, 1e-3f);
        }
    }
    // The seed with a random value of 1 is blue.
    auto blue = BodyEffect::Seed(*lineShape(10), 2, 1.f, [] { return 1.f; });
    EXPECT_EQ(blue[0].color, glm::vec4(0.f, 0.f, 1.f, 1.f));
}

TEST_F(GpuInstancedEffectTest, BodyEffectClampsItsPopulationAndDrawsItsInstancesFromTheKernel) {
    // Asks for 1000 instances on a shape of 500 vertices. A move factor of 0 and a scale factor of
    // 1 keep the kernel from shifting or shrinking what it places.
    const Body body = bodyEffect({0.f, 0.f, 0.f}, 1000, 0.f, 1.f);
    Object* o = body.object;
    BodyEffect* fx = body.fx;
    fx->range = 4.f;
    ASSERT_TRUE(fx->compute);
    o->setActive(true);

    // The clamped count is written back to the field, and the buffer sizes and group count below
    // follow from it.
    EXPECT_EQ(fx->population, 500);
    // The five values of an indexed indirect draw: index count, instance count, then three start
    // offsets, which stay 0.
    uint32_t args[5] = {};
    ASSERT_TRUE(fx->argsBuffer->read(args, sizeof(args)));
    EXPECT_EQ(args[0], static_cast<uint32_t>(fx->mesh->indices().size()));
    EXPECT_EQ(args[1], 500u);
    EXPECT_EQ(args[2] + args[3] + args[4], 0u);
    // One record is 88 bytes: 64 for the matrix, 16 for the colour and 8 for the uv.
    EXPECT_EQ(fx->meshPropertiesBuffer->size(), 500u * 88u);
    // A range of 4 gives a box of 5 on each side.
    EXPECT_EQ(fx->bounds.size(), glm::vec3(5.f));

    frames(1);
    ASSERT_FALSE(fx->compute->dispatches.empty());
    EXPECT_EQ(fx->compute->dispatches.back().groups, glm::ivec3(8, 1, 1)) << "ceil(500 / 64)";
    // The kernel's first run places every instance in the world by the component's matrix.
    std::vector<BodyEffect::MeshProperties> back(500);
    ASSERT_TRUE(fx->meshPropertiesBuffer->read(back.data(), back.size() * 88));
    // With 500 vertices and 500 instances the step is 1, so instance 100 has d = 0 and takes
    // vertex 101.
    EXPECT_NEAR(back[100].mat[3].x, 101.f, 1e-3f);
    EXPECT_EQ(back[100].mat[3].w, 1.f);
    EXPECT_EQ(Graphics::counters().indirectCalls, 1);

    o->setActive(false);
    EXPECT_FALSE(fx->argsBuffer) << "released when disabled";
    EXPECT_FALSE(fx->meshPropertiesBuffer);
}

TEST_F(GpuInstancedEffectTest, BodyEffectMovesAndShrinksByTheFrameTimeNotByTheFrameCount) {
    // Instance 100 sits 1 from the pusher; after the placing frame it is pushed and shrunk.
    auto run = [&](int n, double dt) {
        // Instance 100 is seeded at x = 101 and the pusher stands at x = 100, which gives the
        // distance of 1.
        const Body body = bodyEffect({100.f, 0.f, 0.f}, 500, 0.05f, 0.9f);
        body.object->setActive(true);
        // The first frame only places the instances, so it is run apart from the n frames that are
        // measured.
        frames(1);
        frames(n, dt);
        std::vector<BodyEffect::MeshProperties> back(500);
        EXPECT_TRUE(body.fx->meshPropertiesBuffer->read(back.data(), back.size() * 88));
        // Both objects are removed so that the next run starts from a new effect and a single
        // pusher.
        Object::destroyImmediate(body.object);
        Object::destroyImmediate(body.pusher);
        return back[100].mat;
    };
    const glm::mat4 at60 = run(2, 1.0 / 60.0);
    const glm::mat4 at30 = run(1, 1.0 / 30.0);
    // Each 1/60 s adds 0.05 / 1.25 = 0.04, so two of them bring x from 101 to 101.08.
    EXPECT_NEAR(at60[3].x, 101.f + 2.f * 0.05f / 1.25f, 5e-3f);
    EXPECT_NEAR(at30[3].x, at60[3].x, 5e-3f) << "one frame of 1/30 s pushes as far as two of 1/60 s";
    // Shrinking multiplies by 0.9 per 1/60 s, so 0.9 * 0.9 = 0.81. A single frame of 1/30 s has to
    // apply the factor twice to match.
    EXPECT_NEAR(at60[0].x, 0.81f, 1e-4f);
    EXPECT_NEAR(at30[0].x, 0.81f, 1e-4f);
}

TEST_F(GpuInstancedEffectTest, ParticleSystemRunsOneHundredThirtyNineGroupsAndDrawsInsideItsBox) {
    // Groups hold 64 particles and the count rounds up: 8888 / 64 = 138.875 gives 139. An exact
    // multiple adds no extra group, and 0 particles need none.
    EXPECT_EQ(GPU_ParticalSystem::GroupCount(8888), 139);
    EXPECT_EQ(GPU_ParticalSystem::GroupCount(64), 1);
    EXPECT_EQ(GPU_ParticalSystem::GroupCount(0), 0);

    const nlohmann::json node = {
        {"name", "Embers"},
        {"components",
         {{{"type", "GPU_ParticalSystem"},
           {"m_cs", "GpuFx/ParticalSystem"},
           {"maxParticalCount", 8888},
           {"ParticalSpeed", 1.0},
           {"bounds", {{"center", {0, 1, 0}}, {"size", {2, 2, 2}}}},
           {"mesh", {{"shape", "box"}, {"size", {0.05, 0.05, 0.05}}}},
           {"material", "Material/GpuEmbers"}}}}};
    Object* o = Templates::instantiateNode(node);
    ASSERT_TRUE(o);
    auto* ps = o->getComponent<GPU_ParticalSystem>();
    ASSERT_TRUE(ps && ps->m_cs && ps->argsBuffer);
    // No frame has run yet, so the single dispatch is the initialising kernel, started while the
    // node was instantiated.
    ASSERT_EQ(ps->m_cs->dispatches.size(), 1u);
    EXPECT_EQ(ps->m_cs->dispatches[0].kernel, ps->kernelIniteIndex);
    EXPECT_EQ(ps->m_cs->dispatches[0].groups, glm::ivec3(139, 1, 1));

    // From here the per-frame kernel is the last one dispatched, with the same number of groups.
    frames(2);
    EXPECT_EQ(ps->m_cs->dispatches.back().kernel, ps->kernelIndex);
    EXPECT_EQ(ps->m_cs->dispatches.back().groups, glm::ivec3(139, 1, 1));
    // The box handed over is the centre plus and minus the whole size.
    EXPECT_EQ(ps->m_cs->value("maxPointWS"), glm::vec4(2.f, 3.f, 1.f, 0.f));
    EXPECT_EQ(ps->m_cs->value("minPointWS"), glm::vec4(-2.f, -1.f, -2.f, 0.f));
    std::vector<GPU_ParticalSystem::ParticalInfo> parts(8888);
    // The byte count assumes 48 bytes per particle, so it has to change together with the record.
    ASSERT_TRUE(ps->particalBuffer->read(parts.data(), parts.size() * 48));
    // First, middle and last. Particle 8887 is covered by the final, partly filled group; 138
    // groups would stop at 8832.
    for (size_t i : {size_t(0), size_t(4444), size_t(8887)}) {
        const glm::vec3 p(parts[i].posWS);
        EXPECT_TRUE(p.x >= -2.f && p.x <= 2.f && p.y >= -1.f && p.y <= 3.f) << i;
        EXPECT_GT(parts[i].color.r, 0.5f) << "the init kernel gave it a colour";
    }
    // The draw shows embers on the black clear colour.
    const Image img = Renderer::instance()->sceneTarget()->read();
    // Counts pixels whose red is above 40. The limit of 20 pixels is low because the test asks
    // whether embers are drawn at all, not how many.
    int lit = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) lit += img.at(x, y).r > 40;
    EXPECT_GT(lit, 20);
    uint32_t args[5] = {};
    ASSERT_TRUE(ps->argsBuffer->read(args, sizeof(args)));
    // The indirect draw asks for every particle, not the 8896 slots that 139 full groups would
    // cover.
    EXPECT_EQ(args[1], 8888u);

    o->setActive(false);
    EXPECT_FALSE(ps->argsBuffer) << "the argument buffer is released, not leaked";
}
