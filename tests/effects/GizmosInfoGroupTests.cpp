/*
 * Checks the timed debug shapes a battle manager holds, the points and segments they produce, and
 * the quad mesh of a render component. A group is handed over with its lifetime and a list of
 * loosely typed parameters, ages with the battle steps and is dropped when its time is up. Drawing
 * appends to the global DebugLines list, so the fixture clears it around each test to keep the
 * counts exact.
 */
#include "combat/battle/BattleManager.h"
#include "core/GameFixture.h"
#include "combat/geometry/GizmosInfoGroup_Circle.h"
#include "combat/geometry/GizmosInfoGroup_Line.h"
#include "combat/geometry/RuntimeGeometryRender.h"
#include "engine/debug/DebugLines.h"
#include "engine/gfx/Mesh.h"

#include <any>
#include <cmath>
#include <memory>

using namespace Geometry2D;

namespace {
class GizmosInfoGroupTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        manager = makeManager();
        // The lines are shared by the whole process; anything left over would spoil the size
        // checks.
        eng::DebugLines::clear();
    }
    void TearDown() override {
        eng::DebugLines::clear();
        GameFixture::TearDown();
    }
    BattleManager* manager = nullptr;
};

TEST_F(GizmosInfoGroupTest, GroupsAgeInBattleTimeAlsoWhileLockedAndGoWhenTheirTimeIsUp) {
    manager->AddGizmosInfo(std::make_unique<GizmosInfoGroup_Line>(glm::vec3(0.f), 0.f), {glm::vec3(1.f, 0.f, 0.f)});
    // Lifetime 0.1 s, with the range as its one parameter. At 0.02 s a step it is still held after
    // five steps and gone by the seventh, at 0.14 s.
    manager->AddGizmosInfo(std::make_unique<GizmosInfoGroup_Circle>(glm::vec3(0.f), 0.1f), {2.f});
    manager->m_battle->ifLocked = true;
    steps(1);
    ASSERT_EQ(manager->m_GizmosGroup.size(), 1u); // the zero-length one went at the first step
    steps(4);
    EXPECT_EQ(manager->m_GizmosGroup.size(), 1u);
    steps(2);
    EXPECT_TRUE(manager->m_GizmosGroup.empty());
}

TEST_F(GizmosInfoGroupTest, ACircleIsARingLiftedByATenthOfItsRangeAndALineOneSegment) {
    GizmosInfoGroup_Circle circle(glm::vec3(0.f), 1.f);
    circle.OnIniteGizmosInfo({2.f});
    const auto points = circle.Points();
    // One point more than the 100 segments drawn below, since each segment joins two neighbouring
    // points.
    ASSERT_EQ(points.size(), 101u);
    for (const auto& p : points) {
        EXPECT_NEAR(std::hypot(p.x, p.z), 2.f, 1e-4f);
        EXPECT_NEAR(p.y, 0.2f, 1e-6f);
    }
    circle.OnDrawGizmosInfo();
    EXPECT_EQ(eng::DebugLines::lines().size(), 100u);

    eng::DebugLines::clear();
    GizmosInfoGroup_Line line(glm::vec3(0.f, 1.f, 0.f), 1.f);
    line.OnIniteGizmosInfo({std::string("not a point")}); // mistyped: the default end stays
    line.OnIniteGizmosInfo({glm::vec3(3.f, 0.f, 0.f)});
    line.OnDrawGizmosInfo();
    ASSERT_EQ(eng::DebugLines::lines().size(), 1u);
    // The segment runs from the end given as parameter to the position given to the constructor.
    EXPECT_EQ(eng::DebugLines::lines()[0].from, glm::vec3(3.f, 0.f, 0.f));
    EXPECT_EQ(eng::DebugLines::lines()[0].to, glm::vec3(0.f, 1.f, 0.f));
}

TEST_F(GizmosInfoGroupTest, TheQuadIsMadeOnceAndAnewAfterTheComponentIsDisabled) {
    eng::Object* o = eng::Object::create("Shape");
    auto* render = o->addComponent<RuntimeGeometryRender>();
    eng::Mesh* first = render->m_mesh();
    ASSERT_NE(first, nullptr);
    // Asking again must return the same mesh, not build another one.
    EXPECT_EQ(render->m_mesh(), first);
    EXPECT_EQ(first->triangleCount(), 2u);
    EXPECT_EQ(first->vertices()[1].position, glm::vec3(-1.f, 0.f, 1.f));
    EXPECT_EQ(first->vertices()[2].uv, glm::vec2(1.f, 1.f));
    // Disabling ends the life of the first quad, so the checks below ask m_mesh() again and leave
    // the earlier pointer alone. Four vertices, not eight, show that the new quad is not added on
    // top of the old one.
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(render->m_mesh()->triangleCount(), 2u);
    EXPECT_EQ(render->m_mesh()->vertices().size(), 4u);
}
} // namespace
