/*
 * Exercises three bench components: asset loading, a circle with a segment, and a shape with a
 * probe. The tests set a bench's public fields, call it directly or run a frame, then read the
 * result from the log, the scene or the colours of the shapes.
 */
#include "combat/geometry/Geometry2DCircle.h"
#include "combat/geometry/GizmosTool.h"
#include "combat/geometry/Line2D.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/physics/RigidBody.h"
#include "support/EngineFixture.h"
#include "tools/benches/Benches.h"

#include <memory>

using namespace Geometry2D;

namespace {
class BenchesTest : public testing_support::EngineFixture {
protected:
    static eng::Object* at(const char* name, glm::vec3 p) {
        eng::Object* o = eng::Object::create(name);
        o->transform().setPosition(p);
        return o;
    }
};
} // namespace

// The first paths name no asset, so Load returns null for the four groups, yet the request is
// still logged and the bench gets no child.
TEST_F(BenchesTest, AssetLoadWithAMissingPathLogsTheRequestAndAddsNothing) {
    auto* bench = eng::Object::create("Bench")->addComponent<AssetLoadTest>();
    eng::LogCapture log;
    for (int group = 0; group < 4; ++group) {
        const std::string path = "NoSuch/Asset" + std::to_string(group);
        EXPECT_EQ(bench->Load(path, AssetLoadTest::Loader(group), AssetLoadTest::AfterLoad(group)), nullptr);
        EXPECT_TRUE(log.contains("请求加载：" + path)) << group;
    }
    EXPECT_EQ(bench->object()->childCount(), 0u);

    // A loader that gives an object: it goes under the bench at zero, with the group's body.
    eng::Object* made = bench->Load("Any", [](const std::string&) { return at("Loaded", {5, 5, 5}); },
                                    AssetLoadTest::AfterLoad(2));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), bench->object());
    // The loader made it at (5, 5, 5), so zero here shows that Load moved it.
    EXPECT_EQ(made->transform().localPosition(), glm::vec3(0.f));
    auto* body = made->getComponent<eng::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 60.f);
}

TEST_F(BenchesTest, GizmoSegmentIsRedOutsideTheCircleAndGreenTouchingIt) {
    auto* bench = eng::Object::create("Bench")->addComponent<GizmosTest>();
    bench->circleTrans = at("Circle", {0, 0, 0});  // radius 2
    eng::Object* a = at("A", {3, 0, -1});
    eng::Object* b = at("B", {3, 0, 1});
    bench->lineBegine = a;
    bench->lineEnd = b;
    // Searched from the newest shape back, because segments from an earlier DrawAll may still be
    // listed; a's current position picks out the line. The result -1 lies outside the colour
    // range, so a missing line fails the comparison.
    auto segmentColour = [&] {
        const auto& list = GizmosTool::Instance()->currentList();
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (auto* l = dynamic_cast<Line2D*>(it->get()); l && l->beginePos == a->transform().position())
                return l->GetColor();
        return glm::vec4(-1.f);
    };
    bench->DrawAll();
    EXPECT_EQ(segmentColour(), kGizmoRed);
    // At x = 3 the segment passed 3 from the centre, beyond the radius of 2; at x = 1.5 it cuts
    // the circle.
    a->transform().setPosition({1.5f, 0, -1});
    b->transform().setPosition({1.5f, 0, 1});
    bench->DrawAll();
    EXPECT_EQ(segmentColour(), kGizmoGreen);
}

TEST_F(BenchesTest, ShapeBenchShowsAHitInRedAndIsGreenWithoutAProbe) {
    auto shape = std::make_shared<Geometry2DCircle>();
    shape->begineRange = shape->endRange = 1.f;
    eng::Object* go = eng::Object::create("Shape");
    // Inactive while its fields are set, so that enabling finds the shape and makes the runtime
    // copy; no frame is needed for that.
    go->setActive(false);
    auto* bench = go->addComponent<Geometry2DTest>();
    bench->geomtry = shape;
    bench->ifEditorConfigMode = false;
    go->setActive(true);
    ASSERT_TRUE(bench->runtimeGeomtry);
    EXPECT_NE(bench->runtimeGeomtry, bench->geomtry);  // its own copy
    frames(1);
    EXPECT_EQ(bench->runtimeGeomtry->m_color, kGizmoGreen);

    auto probe = std::make_shared<Geometry2DCircle>();
    // Centred 0.5 from the bench with range 1, the probe overlaps the shape.
    probe->curPos = {0.5f, 0, 0};
    probe->circleRange = 1.f;
    bench->circle2D = probe;
    frames(1);
    EXPECT_EQ(bench->runtimeGeomtry->m_color, kGizmoRed);
}
