#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Shader.h"
#include "engine/object/Object.h"
#include "support/EngineFixture.h"
#include "world/scatter/AreaInstanceRender.h"
#include "world/scatter/RandomObjectManager.h"
#include "world/scatter/SpaceDivision.h"

#include <glm/gtc/matrix_transform.hpp>
#include <set>

using namespace eng;

namespace {
std::vector<CMatrix4x4> at(const std::vector<glm::vec3>& points) {
    std::vector<CMatrix4x4> out;
    for (auto& p : points) out.emplace_back(glm::translate(glm::mat4(1.f), p));
    return out;
}

// A camera at the origin looking along +z whose ground triangle runs to (+-10, 20).
void lookAlongZ(QuadtreeDivision& q) {
    q.SetCamera({glm::vec4(10, 0, 20, 0), glm::vec4(-10, 0, 20, 0), glm::vec4(0, 0, 0, 0)}, glm::vec3(0, 5, 0), {0, -0.5f, 1});
}

std::vector<size_t> batchSizes() {
    std::vector<size_t> out;
    for (auto& c : Graphics::queued()) out.push_back(c.matrices.size());
    return out;
}
} // namespace

// The stored record keeps each element under its own name.
TEST(Scatter, StoredMatrixRoundTrips) {
    glm::mat4 m(0.f);
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(i + 1);
    const CMatrix4x4 c(m);
    EXPECT_EQ(c.m03, m[3][0]);  // row 0, column 3: the x translation
    EXPECT_EQ(c.m30, m[0][3]);
    EXPECT_EQ(c.matrix(), m);
}

// Up to maxCountInMinBlock instances stay in the root; the root box always holds the origin.
TEST(Scatter, SmallListsStayInTheRootAndTheBoxHoldsTheOrigin) {
    QuadtreeDivision q;
    q.BuildSpaceDivisionData(at({{2, 0, 3}, {4, 0, 5}, {6, 0, 9}, {3, 0, 3}, {5, 0, 7}}));
    EXPECT_TRUE(q.rootNote->subNode.empty());
    EXPECT_EQ(q.ObjectCount, 5);
    EXPECT_EQ(q.rootNote->minPos, glm::vec2(0, 0));
    EXPECT_EQ(q.rootNote->maxPos, glm::vec2(6, 9));
}

// Instances on the centre lines go to child 0 or 3 by the order of the rules.
TEST(Scatter, CentreLinesGoToTheFirstMatchingChild) {
    QuadtreeDivision q;
    q.BuildSpaceDivisionData(at({{5, 0, 5}, {5, 0, 2}, {7, 0, 5}, {5, 0, 7}, {10, 0, 10}, {10, 0, 0}, {0, 0, 10}}));
    ASSERT_EQ(q.rootNote->subNode.size(), 4u);
    auto positions = [&](int child) {
        std::vector<glm::vec2> out;
        for (auto& o : q.rootNote->subNode[static_cast<size_t>(child)]->allMyObject) out.emplace_back(o.posWS.x, o.posWS.z);
        return out;
    };
    EXPECT_EQ(positions(0), (std::vector<glm::vec2>{{5, 5}, {5, 2}}));
    EXPECT_EQ(positions(1), (std::vector<glm::vec2>{{10, 0}}));
    EXPECT_EQ(positions(2), (std::vector<glm::vec2>{{0, 10}}));
    EXPECT_EQ(positions(3), (std::vector<glm::vec2>{{7, 5}, {5, 7}, {10, 10}}));
    // The root keeps all of them.
    EXPECT_EQ(q.rootNote->allMyObject.size(), 7u);
}

// Many instances at one place stop splitting at the depth bound instead of overflowing.
TEST(Scatter, CoLocatedInstancesStopAtTheDepthBound) {
    QuadtreeDivision q;
    q.BuildSpaceDivisionData(at(std::vector<glm::vec3>(50, glm::vec3(3, 0, 3))));
    int depth = 0;
    for (const NodeSD* n = q.rootNote.get(); !n->subNode.empty(); ++depth) {
        const NodeSD* next = nullptr;
        for (auto& c : n->subNode)
            if (!c->allMyObject.empty()) next = c.get();
        ASSERT_TRUE(next);
        n = next;
    }
    EXPECT_EQ(depth, QuadtreeDivision::kMaxDepth);
}

// Corner codes: inside the side lines 1 or 2, outside -1 (left) or -2 (right), -3 past the
// visible distance; whole nodes are in, out or partly in.
TEST(Scatter, NodesAgainstTheGroundTriangle) {
    QuadtreeDivision q;
    q.maxVisibleDistance = 100.f;
    lookAlongZ(q);
    EXPECT_EQ(q.CheckPointInTriangle({0, 10}), 1);
    EXPECT_EQ(q.CheckPointInTriangle({-30, 10}), -1);
    EXPECT_EQ(q.CheckPointInTriangle({30, 10}), -2);
    EXPECT_EQ(q.CheckPointInTriangle({0, 150}), -3);
    auto node = [](glm::vec2 mn, glm::vec2 mx) {
        auto n = std::make_unique<QuadtreeNode>();
        n->minPos = mn;
        n->maxPos = mx;
        return n;
    };
    EXPECT_EQ(q.CheckTreeNoteVisible(*node({-1, 8}, {1, 12})), NodeRelationship::totalIn);
    EXPECT_EQ(q.CheckTreeNoteVisible(*node({40, 0}, {50, 10})), NodeRelationship::totalOut);
    EXPECT_EQ(q.CheckTreeNoteVisible(*node({5, 5}, {15, 15})), NodeRelationship::partIn);
    // Every corner too far: out, unless the camera stands inside the node.
    EXPECT_EQ(q.CheckTreeNoteVisible(*node({200, 200}, {210, 210})), NodeRelationship::totalOut);
    EXPECT_EQ(q.CheckTreeNoteVisible(*node({-200, -200}, {200, 200})), NodeRelationship::partIn);
}

// A partly seen leaf tests its instances: inside the view, or within unitRange of a side line.
TEST(Scatter, QueryKeepsInstancesNearTheSideLines) {
    QuadtreeDivision q;
    q.BuildSpaceDivisionData(at({{3, 0, 10}, {6, 0, 10}, {8, 0, 10}, {0, 0, -5}}));
    lookAlongZ(q);
    auto& visible = q.QueryVisible();
    std::vector<float> xs;
    for (auto& m : visible) xs.push_back(m[3].x);
    EXPECT_EQ(xs, (std::vector<float>{3, 6}));
    q.unitRange = 3.f;
    EXPECT_EQ(q.QueryVisible().size(), 3u);
}

namespace {
class AreaTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Object::create("Main Camera")->addComponent<Camera>();
        Graphics::clear();
    }
    AreaInstanceRender* area(size_t count, bool quadtree) {
        Object* o = Object::create("Area");
        o->setActive(false);
        auto* a = o->addComponent<AreaInstanceRender>();
        a->targetMesh = std::make_shared<Mesh>("rock");
        a->targetMat = std::make_shared<Material>(Shader::find("World/Instanced"), "rock");
        a->quadtreeEnable = quadtree;
        for (size_t i = 0; i < count; ++i) a->AddRenderTargetPos(glm::translate(glm::mat4(1.f), glm::vec3(i % 50, 0, i / 50)));
        o->setActive(true);
        return a;
    }
};
} // namespace

// The division is built a frame after the start; then every stored instance is drawn each frame
// in batches of 1023 and a rest.
TEST_F(AreaTest, DrawsEveryInstanceInBatchesOf1023) {
    struct Row {
        size_t count;
        std::vector<size_t> batches;
    };
    for (const Row& r : {Row{1023, {1023}}, Row{1024, {1023, 1}}, Row{2046, {1023, 1023}}, Row{2047, {1023, 1023, 1}},
                         Row{2500, {1023, 1023, 454}}}) {
        AreaInstanceRender* a = area(r.count, false);
        EXPECT_FALSE(a->initeOver);
        frames(1);
        Graphics::clear();
        frames(1);
        EXPECT_TRUE(a->initeOver);
        EXPECT_EQ(batchSizes(), r.batches) << r.count;
        Object::destroyImmediate(a->object());
    }
    // An empty list is one call with nothing in it.
    Graphics::clear();
    SafeDrawInstanced(std::make_shared<Mesh>(), nullptr, {});
    EXPECT_EQ(batchSizes(), (std::vector<size_t>{0}));
}

// No instances: the callback hears false, the area is ready and draws nothing.
TEST_F(AreaTest, AnEmptyAreaIsReadyAndDrawsNothing) {
    AreaInstanceRender* a = area(0, false);
    int heard = -1;
    a->IniteInstanceRender([&](bool built) { heard = built; });
    frames(3);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(a->initeOver);
    EXPECT_FALSE(a->m_QuadtreeDivision);
    EXPECT_TRUE(Graphics::queued().empty());
}

// With the quadtree on only what the camera sees is drawn; the axes form puts 0 in the corner.
TEST_F(AreaTest, TheQuadtreeDrawsOnlyWhatIsSeen) {
    AreaInstanceRender* a = area(2500, true);
    Camera::main()->object()->transform().setPosition({25, 8, -10});
    Camera::main()->object()->transform().setEulerAngles({30, 0, 0});
    Camera::main()->farClip = 30.f;
    frames(2);
    long long drawn = 0;
    for (auto& c : Graphics::queued()) drawn += static_cast<long long>(c.matrices.size());
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 2500);
    a->AddRenderTargetPos({1, 2, 3}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 2.f);
    const glm::mat4 m = a->matrixList.back().matrix();
    EXPECT_EQ(m[3], glm::vec4(1, 2, 3, 0));
    EXPECT_EQ(m[0], glm::vec4(2, 0, 0, 0));
}

namespace {
class SceneryTest : public AreaTest {
protected:
    RandomObjectManager* scenery(int count, bool quadtree) {
        Object* o = Object::create("Scenery");
        o->setActive(false);
        auto* s = o->addComponent<RandomObjectManager>();
        s->ObjectCount = count;
        s->quadtreeEnable = quadtree;
        s->random.seed(9);
        s->m_mesh = std::make_shared<Mesh>("stone");
        s->m_mat = std::make_shared<Material>(Shader::find("World/Instanced"), "stone");
        o->setActive(true);
        return s;
    }
};
} // namespace

// Seen from far behind the square, all 2500 copies are in view: 1023, 1023 and 454, each once;
// without the quadtree every copy is drawn whatever the camera sees.
TEST_F(SceneryTest, VisibleCopiesInBatchesAndAllWithoutTheQuadtree) {
    RandomObjectManager* s = scenery(2500, true);
    EXPECT_EQ(s->matrixArray.size(), 2500u);
    EXPECT_EQ(s->rootNote->minPos, glm::vec2(0.f));  // the box holds the origin
    Camera::main()->object()->transform().setPosition({50, 10, -400});
    frames(1);
    EXPECT_EQ(batchSizes(), (std::vector<size_t>{1023, 1023, 454}));
    std::set<std::pair<float, float>> drawn;
    for (auto& c : Graphics::queued())
        for (auto& m : c.matrices) drawn.insert({m[3].x, m[3].z});
    EXPECT_EQ(drawn.size(), 2500u);
    Graphics::clear();
    Camera::main()->object()->transform().setPosition({50, 10, 400});  // looking away
    frames(1);
    EXPECT_TRUE(Graphics::queued().empty());
    s->quadtreeEnable = false;
    frames(1);
    EXPECT_EQ(batchSizes(), (std::vector<size_t>{1023, 1023, 454}));
}

// A node outside the wedge on one side is out; the node round the camera never is.
TEST_F(SceneryTest, TheNodeHoldingTheCameraIsNeverOutside) {
    RandomObjectManager* s = scenery(40, true);
    s->SetCamera({50, 0, 50}, {0, 0, 1}, {1, 0, 0}, 10.f, 1.f);
    Quadtree n;
    n.minPos = {49, 40};
    n.maxPos = {51, 51};
    EXPECT_EQ(s->CheckPointInAngle(glm::vec2(49, 40)), -1);
    EXPECT_EQ(s->CheckPointInAngle(glm::vec2(51, 40)), -2);
    EXPECT_EQ(s->CheckTreeNoteInAngle(n), 2);
    Quadtree behind;
    behind.minPos = {60, 40};
    behind.maxPos = {70, 45};
    EXPECT_EQ(s->CheckTreeNoteInAngle(behind), 1);
    // The same corners with the camera inside the box: partly inside.
    s->cameraPos = {65, 0, 42};
    s->cameraForward = {0, 0, 1};
    EXPECT_EQ(s->CheckTreeNoteInAngle(behind), 2);
    s->SetCamera({50, 0, 50}, {0, 0, 1}, {1, 0, 0}, 10.f, 1.f);
    Quadtree ahead;
    ahead.minPos = {49.5f, 80};
    ahead.maxPos = {50.5f, 81};
    EXPECT_EQ(s->CheckTreeNoteInAngle(ahead), 0);
}
