#include "engine/gfx/Camera.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/object/Object.h"
#include "render/cluster/WorldSpaceClusterArea.h"
#include "support/GfxFixture.h"

#include <glm/gtc/constants.hpp>

using namespace ClusterRender;
using eng::Object;

namespace {
WorldSpaceClusterManager& reg() { return WorldSpaceClusterManager::Instance(); }

template <typename T>
T* agentAt(glm::vec3 p, bool active = true) {
    Object* o = Object::create("Agent");
    o->setActive(false);
    o->transform().setPosition(p);
    T* a = o->addComponent<T>();
    if (active) o->setActive(true);
    return a;
}

class ClusterTest : public testing_support::GfxFixture {
protected:
    // An area of the given grid at the origin running its own kernel.
    template <typename T>
    T* area(int w, int h, const char* kernel, glm::vec3 offset = glm::vec3(0.f)) {
        Object* o = Object::create("Area");
        o->setActive(false);
        T* a = o->addComponent<T>();
        a->width = w;
        a->height = h;
        a->centerOffset = offset;
        a->m_cs = eng::ComputeShader::load(kernel);
        o->setActive(true);
        return a;
    }
    std::vector<glm::vec4> cells(WorldSpaceClusterArea* a) {
        std::vector<glm::vec4> out(static_cast<size_t>(a->width * a->height));
        EXPECT_TRUE(a->clusterBuffer->read(out.data(), out.size() * sizeof(glm::vec4)));
        return out;
    }
};
} // namespace

TEST_F(ClusterTest, MainLightIsTheLastEnabledCandidateStillPresent) {
    auto* a = agentAt<PointLightMainAgent>({0, 0, 0});
    auto* b = agentAt<PointLightMainAgent>({1, 0, 0});
    EXPECT_EQ(reg().MainPointLight(), b);
    b->setEnabled(false);
    EXPECT_EQ(reg().MainPointLight(), a);
    b->setEnabled(true);
    auto* c = agentAt<PointLightMainAgent>({2, 0, 0});
    b->setEnabled(false);
    EXPECT_EQ(reg().MainPointLight(), c);
    // A destroyed candidate is dropped with the next removal.
    Object::destroyImmediate(c->object());
    a->setEnabled(false);
    EXPECT_EQ(reg().MainPointLight(), nullptr);
    EXPECT_TRUE(reg().MainPointLightStack.empty());
}

TEST_F(ClusterTest, RegistryKeepsPlainPointsAndAnswersUnknownKindsWithAnEmptyList) {
    EXPECT_TRUE(reg().GetAgentInfoList(WorldSpaceClusterType::forPointLight).empty());
    EXPECT_EQ(reg().AgentCount(), 0);  // the empty answer is not kept

    auto* plain = agentAt<WorldSpaceClusterAgent>({1, 0, 2});
    auto* light = agentAt<PointLightAgent>({0, 1, 0});
    EXPECT_EQ(reg().AgentCount(), 2);
    EXPECT_EQ(reg().PointLightAgentCount(), 1);
    plain->setEnabled(false);
    light->setEnabled(false);
    // The plain point stays listed; the light leaves; both lists stay.
    ASSERT_EQ(reg().GetAgentInfoList(WorldSpaceClusterType::forNone).size(), 1u);
    EXPECT_EQ(reg().PointLightAgentCount(), 0);
    EXPECT_EQ(reg().AgentCount(), 2);
    // Once destroyed, readers see it as gone.
    Object::destroyImmediate(plain->object());
    EXPECT_EQ(reg().GetAgentInfoList(WorldSpaceClusterType::forNone)[0].get(), nullptr);
}

TEST_F(ClusterTest, ReceiverRegistersItsOwnMaterialInstances) {
    Object* o = Object::create("Floor");
    o->setActive(false);
    auto shared = std::make_shared<eng::Material>(eng::Shader::find("Lit"));
    o->addComponent<eng::MeshRenderer>()->setSharedMaterials({shared, shared});
    auto* r = o->addComponent<WorldSpaceClusterRecevier>();
    r->RecevierType = WorldSpaceClusterType::forPointLight;
    o->setActive(true);
    EXPECT_EQ(reg().GetrMaterialInfoCount(WorldSpaceClusterType::forPointLight), 2);
    int seen = 0;
    reg().ForeachTargetMaterials(WorldSpaceClusterType::forPointLight, [&](eng::Material& m) {
        EXPECT_NE(&m, shared.get());
        ++seen;
    });
    EXPECT_EQ(seen, 2);
    o->setActive(false);
    EXPECT_EQ(reg().GetrMaterialInfoCount(WorldSpaceClusterType::forPointLight), 0);
}

TEST_F(ClusterTest, RayInCircleIsTheConeTheCircleSubtendsAtTheLight) {
    const glm::vec3 light(0, 0, 0), circle(0, 0, 5);
    struct Case {
        glm::vec3 pos;
        bool inside;
    } cases[] = {
        {{0, 0, 10}, true},     // straight behind
        {{0.5f, 0, 10}, true},  // within the cone (half-angle asin 0.2)
        {{5, 0, 10}, false},
        {{0, 0, 2}, true},      // in front of the circle: no depth test
        {{0, 0, -10}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointLightObstructAgent::RayInCircle(c.pos, circle, 1.f, light), c.inside) << c.pos.x << "," << c.pos.z;
}

// Groups: width x height for the lights, (width / 16 + 1) x (height / 16 + 1) for the obstructers.
TEST_F(ClusterTest, DispatchSizesFollowTheGrid) {
    agentAt<PointLightAgent>({1, 0, 1});
    agentAt<PointLightMainAgent>({0, 2, 0});
    for (int n : {16, 32}) {
        auto* lights = area<PointLightClusterArea>(n, n, "PointLightCluster");
        auto* shadow = area<PointLightObstructClusterArea>(n, n, "PointLightObstructCluster");
        frames(1);
        ASSERT_FALSE(lights->m_cs->dispatches.empty());
        ASSERT_FALSE(shadow->m_cs->dispatches.empty());
        EXPECT_EQ(lights->m_cs->dispatches.back().groups, glm::ivec3(n, n, 1));
        EXPECT_EQ(shadow->m_cs->dispatches.back().groups, glm::ivec3(n / 16 + 1, n / 16 + 1, 1));
        lights->object()->setActive(false);
        shadow->object()->setActive(false);
    }
    EXPECT_EQ(eng::ComputeShader::load("PointLightObstructCluster")->dispatches.front().groups, glm::ivec3(2, 2, 1));
    EXPECT_EQ(eng::ComputeShader::load("PointLightObstructCluster")->dispatches.back().groups, glm::ivec3(3, 3, 1));
}

// A main light at the grid's middle, a box between it and the cells to its +X, a circle on
// its -X side: the grid follows the light, the box is uploaded as (9, 3.5, 11, 4.5) and the
// kernel marks lit, circle-shadowed, box-shadowed and out-of-range cells.
TEST_F(ClusterTest, ObstructGridFollowsTheMainLightAndShadowsBehindObstructers) {
    auto* box = agentAt<PointLightObstructAABBAgent>({10, 2, 4}, false);
    box->widthX = 2.f;
    box->widthZ = 1.f;
    box->object()->setActive(true);
    auto* circle = agentAt<PointLightObstructAgent>({4, 0, 4});
    circle->range = 0.8f;
    auto* main = agentAt<PointLightMainAgent>({8, 3, 4});
    main->Range = 7.f;
    auto* a = area<PointLightObstructClusterArea>(16, 16, "PointLightObstructCluster", {-8, 0, -8});
    a->ifGrawGizmos = true;
    frames(1);

    EXPECT_EQ(a->transform().position(), glm::vec3(8, 0, 4));
    EXPECT_EQ(a->aabbObstructsArray.at(0), glm::vec4(9, 3.5f, 11, 4.5f));
    glm::vec4 uploaded;
    ASSERT_TRUE(a->aabbInfoBuffer->read(&uploaded, sizeof(uploaded)));
    EXPECT_EQ(uploaded, glm::vec4(9, 3.5f, 11, 4.5f));
    EXPECT_EQ(a->obstructCallbackArray.at(0), glm::vec4(4, 0, 4, 0.8f));
    EXPECT_EQ(eng::ShaderGlobals::getVector("mainPointLightPos"), glm::vec4(8, 3, 4, 7));

    // Grid origin (0, 0, -4): the cell of world (x, z) is (floor(x), floor(z + 4)).
    ASSERT_EQ(a->clusterArray.size(), 256u);
    auto state = [&](int x, int z) { return a->clusterArray[static_cast<size_t>((z + 4) * 16 + x)].w; };
    EXPECT_EQ(state(7, 4), 1.f);   // lit, beside the light
    EXPECT_EQ(state(12, 4), 3.f);  // behind the box
    EXPECT_EQ(state(2, 4), 2.f);   // behind the circle
    EXPECT_EQ(state(8, 10), 1.f);  // lit, off to the side
    EXPECT_EQ(state(15, 11), 0.f); // beyond the light's range
    EXPECT_GT(a->clusterArray[static_cast<size_t>(8 * 16 + 7)].x, 0.8f);
}

TEST_F(ClusterTest, NoMainLightOrNoAgentsSkipsTheFrame) {
    auto* a = area<PointLightObstructClusterArea>(16, 16, "PointLightObstructCluster");
    frames(1);
    EXPECT_TRUE(a->m_cs->dispatches.empty());  // nothing registered
    agentAt<PointLightObstructAgent>({1, 0, 1});
    frames(1);
    EXPECT_TRUE(a->m_cs->dispatches.empty());  // no main light
    // Built without one and not refreshed every frame: a later main light finds no buffers.
    agentAt<PointLightMainAgent>({0, 2, 0});
    frames(1);
    EXPECT_TRUE(a->m_cs->dispatches.empty());
    a->ifUpdateCustomBufferEveryframe = true;
    frames(1);
    EXPECT_EQ(a->m_cs->dispatches.size(), 1u);
}

// Lights sorted into cells: a cell near a light holds it as index + 1 and a strength; a far
// cell is empty. Removing the last light keeps the uploaded array but counts 0 lights.
TEST_F(ClusterTest, PointLightGridHoldsTheLightsThatReachEachCell) {
    auto* red = agentAt<PointLightAgent>({2.5f, 1, 2.5f}, false);
    red->range = 3.f;
    red->m_color = {1, 0, 0, 1};
    red->intensity = 2.f;
    red->object()->setActive(true);
    auto* blue = agentAt<PointLightAgent>({12.5f, 1, 12.5f}, false);
    blue->range = 2.f;
    blue->object()->setActive(true);
    auto* a = area<PointLightClusterArea>(16, 16, "PointLightCluster");
    a->ifUpdateCustomBufferEveryframe = true;
    frames(1);

    ASSERT_EQ(a->tempArray.size(), 2u);
    CPointLightInfo first;
    ASSERT_TRUE(a->pointLightInfoBuffer->read(&first, sizeof(first)));
    EXPECT_EQ(first.range, 3.f);
    EXPECT_EQ(first.intensity, 2.f);
    EXPECT_EQ(first.pos, glm::vec3(2.5f, 1, 2.5f));
    EXPECT_EQ(first.color, glm::vec4(1, 0, 0, 1));

    std::vector<glm::vec4> c = cells(a);
    EXPECT_NEAR(c[2 * 16 + 2].x, 2.f, 1e-4f);  // the centre of the red light's cell
    EXPECT_EQ(c[2 * 16 + 2].y, 1.f);
    EXPECT_EQ(c[12 * 16 + 12].y, 2.f);
    EXPECT_EQ(c[8 * 16 + 8], glm::vec4(0.f));  // between them: none
    EXPECT_EQ(c[2 * 16 + 5].y, 1.f);           // at the range plus the half diagonal

    red->object()->setActive(false);
    blue->object()->setActive(false);
    frames(1);
    EXPECT_EQ(a->tempArray.size(), 2u);
    EXPECT_EQ(a->m_cs->value("pointLightCount").x, 0.f);
    EXPECT_EQ(cells(a)[2 * 16 + 2], glm::vec4(0.f));
}

// The lit floor under a cluster light: red near the light, unlit away from it and once the
// area is gone.
TEST_F(ClusterTest, LitFloorShowsTheGridLights) {
    auto mesh = std::make_shared<eng::Mesh>("Floor");
    std::vector<eng::Vertex> v(4);
    v[0].position = {-10, 0, -10};
    v[1].position = {-10, 0, 10};
    v[2].position = {10, 0, 10};
    v[3].position = {10, 0, -10};
    for (auto& x : v) x.normal = {0, 1, 0};
    mesh->set(v, {0, 1, 2, 0, 2, 3});
    auto* r = Object::create("Floor")->addComponent<eng::MeshRenderer>();
    r->setMesh(mesh);
    auto mat = std::make_shared<eng::Material>(eng::Shader::find("Lit"));
    r->setSharedMaterial(mat);
    auto* cam = Object::create("Camera")->addComponent<eng::Camera>();
    cam->clearColor = {0, 0, 0, 1};
    cam->transform().setPosition({0, 12, -0.01f});
    cam->transform().lookAlong({0, -1, 0.001f});

    auto* light = agentAt<PointLightAgent>({-4, 1, 0}, false);
    light->range = 3.f;
    light->intensity = 3.f;
    light->m_color = {1, 0, 0, 1};
    light->object()->setActive(true);
    auto* a = area<PointLightClusterArea>(20, 20, "PointLightCluster", {-10, 0, -10});
    frames(1);
    auto px = [&](glm::vec3 w) {
        eng::Image img = eng::Renderer::instance()->readScreen();
        glm::vec3 s = cam->worldToScreenPoint(w);
        return img.color(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const glm::vec4 near = px({-4, 0, 0}), far = px({4, 0, 0});
    EXPECT_GT(near.r, far.r + 0.3f);
    EXPECT_NEAR(near.g, far.g, 0.05f);
    a->object()->setActive(false);
    frames(1);
    EXPECT_NEAR(px({-4, 0, 0}).r, far.r, 0.05f);
}
