/*
 * Checks the single tool object that collects drawables and draws them at the engine's gizmo pass.
 * Drawables go into the current one of two lists; a pass draws that list once, and the other,
 * empty list becomes current. A pass with nothing to draw leaves the lists as they are. The tool
 * belongs to the scene, so clearing the scene drops what was pending and the next request makes a
 * new one.
 */
#include "combat/geometry/GizmosTool.h"
#include "combat/geometry/Line2D.h"
#include "engine/debug/DebugLines.h"
#include "engine/object/Object.h"
#include "engine/object/Scene.h"
#include "support/EngineFixture.h"

using namespace Geometry2D;

namespace {
class GizmosToolTest : public testing_support::EngineFixture {};

// A drawable that counts its drawings.
struct Counter : IDrawGizmos {
    int drawn = 0;
    // Keeps the colour handed in by the tool, to be compared with GetColor().
    glm::vec4 drawnWith{0.f};
    void DrawGizmos(const glm::vec4& c) override {
        ++drawn;
        drawnWith = c;
    }
    glm::vec4 GetColor() const override { return glm::vec4(0.5f, 0, 0, 1); }
};
} // namespace

TEST_F(GizmosToolTest, OneKeptInstance) {
    GizmosTool* tool = GizmosTool::Instance();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->object()->name(), "GizmosTool");
    EXPECT_TRUE(tool->object()->keptAcrossLoads());
    EXPECT_EQ(GizmosTool::Instance(), tool);
    // The later checks for list B after one drawing pass rely on this starting point.
    EXPECT_EQ(tool->drawListCurrent, &tool->drawListA);
}

TEST_F(GizmosToolTest, EachDrawableIsDrawnOnceAtTheNextPass) {
    eng::DebugLines::clear();
    GizmosTool* tool = GizmosTool::Instance();
    // The test shares ownership, so the counter can still be read once the tool has let go of it.
    auto first = std::make_shared<Counter>();
    tool->AddDrawInfo(first);
    tool->AddDrawInfo(std::make_shared<Line2D>(glm::vec3(0), glm::vec3(1, 0, 0), kGizmoRed));
    tool->AddDrawInfo(std::vector<std::shared_ptr<IDrawGizmos>>{std::make_shared<Counter>()}); // ignored
    // The counter and the line; the counter passed inside a vector is not added.
    EXPECT_EQ(tool->currentList().size(), 2u);

    tool->OnDrawGizmos();
    EXPECT_EQ(first->drawn, 1);
    EXPECT_EQ(first->drawnWith, glm::vec4(0.5f, 0, 0, 1)); // its own colour
    ASSERT_EQ(eng::DebugLines::lines().size(), 1u);
    EXPECT_EQ(eng::DebugLines::lines()[0].color, kGizmoRed);
    EXPECT_EQ(tool->drawListCurrent, &tool->drawListB);
    EXPECT_TRUE(tool->currentList().empty());

    tool->OnDrawGizmos(); // empty: nothing, and the lists stay
    EXPECT_EQ(first->drawn, 1);
    EXPECT_EQ(tool->drawListCurrent, &tool->drawListB);

    auto second = std::make_shared<Counter>();
    tool->AddDrawInfo(second);
    // No direct call this time: running a frame must reach the tool by itself.
    frames(1); // the engine's gizmo pass
    EXPECT_EQ(second->drawn, 1);
    EXPECT_EQ(first->drawn, 1);
    // The second pass that had something to draw switches back to the first list.
    EXPECT_EQ(tool->drawListCurrent, &tool->drawListA);
}

TEST_F(GizmosToolTest, ANewInstanceAfterTheOldOneIsGone) {
    GizmosTool* old = GizmosTool::Instance();
    auto pending = std::make_shared<Counter>();
    old->AddDrawInfo(pending);
    // From here on the old pointer must not be used.
    eng::Scene::resetCurrent(); // destroys everything, kept objects too
    frames(1);
    // The test's own reference keeps the drawable alive, but no list holds it any more, so the
    // frame does not draw it.
    EXPECT_EQ(pending->drawn, 0);
    GizmosTool* fresh = GizmosTool::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->currentList().empty());
}
