/*
 * Checks flat hit shapes: box, line, circle and sector. Each holds start and end values;
 * ProcessGeometryInfo blends them by a factor held between 0 and 1 and places the result in the
 * owner's frame, and CheckWithCircle then tests against it. A shape therefore has to be placed
 * before it is asked for a hit, and the sector also needs OnEnableGeometry, which gives it the
 * owner it tests in. Debug lines go through GizmosTool to the frame's gizmo pass.
 */
#include "combat/geometry/Geometry2DBox.h"
#include "combat/geometry/Geometry2DCircle.h"
#include "combat/geometry/Geometry2DLine.h"
#include "combat/geometry/Geometry2DSector.h"
#include "combat/geometry/GizmosTool.h"
#include "engine/debug/DebugLines.h"
#include "engine/object/Object.h"
#include "engine/resource/Resources.h"
#include "support/EngineFixture.h"
#include "support/VecNear.h"

#include <glm/gtc/constants.hpp>

using testing_support::expectNear;

using namespace Geometry2D;
using glm::vec3;

namespace {
class Geometry2DShapeTest : public testing_support::EngineFixture {
protected:
    // Made on first use and then kept, so changes to its transform carry over between calls within
    // a test. Not for use once a test has destroyed m_owner.
    eng::Transform& owner() {
        if (!m_owner) m_owner = eng::Object::create("owner");
        return m_owner->transform();
    }
    eng::Object* m_owner = nullptr;
};

constexpr float kPi = glm::pi<float>();

} // namespace

// The first two numbers are width and length, the last is the centre's distance ahead. The start
// values give x from -1 to 1 and z from 1 - 2 = -1 to 1 + 2 = 3. Halfway the length is 6 and the
// distance 1.5, so the far edge lies at 4.5.
TEST_F(Geometry2DShapeTest, BoxCornersFollowTimeTurnAndScale) {
    Geometry2DBox box;
    box.boxSTBegine = glm::vec4(2, 4, 0, 1);
    box.boxSTEnd = glm::vec4(4, 8, 0, 2);
    box.ProcessGeometryInfo(0.f, owner());
    EXPECT_EQ(box.worldPos1, vec3(-1, 0, -1));
    EXPECT_EQ(box.worldPos2, vec3(-1, 0, 3));
    EXPECT_EQ(box.worldPos3, vec3(1, 0, 3));
    EXPECT_EQ(box.worldPos4, vec3(1, 0, -1));
    box.ProcessGeometryInfo(-3.f, owner()); // below 0: the start values
    EXPECT_EQ(box.worldPos2, vec3(-1, 0, 3));
    box.ProcessGeometryInfo(5.f, owner()); // above 1: the end values
    EXPECT_EQ(box.worldPos2, vec3(-2, 0, 6));
    box.ProcessGeometryInfo(0.5f, owner());
    EXPECT_EQ(box.worldPos2, vec3(-1.5f, 0, 4.5f));

    // The owner's scale enlarges the box and its distance alike.
    owner().setLocalScale(vec3(2));
    box.ProcessGeometryInfo(0.f, owner());
    EXPECT_EQ(box.worldPos2, vec3(-2, 0, 6));
    EXPECT_TRUE(box.CheckWithCircle(vec3(0, 0, 5.5f), 0.1f));
    EXPECT_FALSE(box.CheckWithCircle(vec3(0, 0, 6.5f), 0.1f));
    EXPECT_FALSE(box.CheckWithBox());
}

// The line's own quarter turn takes (0, 0, 1) to (1, 0, 0). The owner's takes that to (0, 0, -1),
// and its position moves it to (10, 0, -1). Start and end values are equal, so the factor doesn't
// affect the result.
TEST_F(Geometry2DShapeTest, TurnIsAppliedBeforeTheOwnersFrame) {
    Geometry2DLine line;
    line.beginePos1 = line.endPos1 = vec3(0, 0, 1);
    line.beginePos2 = line.endPos2 = vec3(0, 0, 2);
    line.begineYAngle = line.endYAngle = kPi / 2;
    line.ProcessGeometryInfo(0.3f, owner());
    expectNear(line.curPos1, vec3(1, 0, 0), "quarter turn, owner at rest");
    EXPECT_FLOAT_EQ(line.dynamicFactor, 0.3f);

    owner().setPosition(vec3(10, 0, 0));
    owner().setRotation(eng::yawRotation(kPi / 2));
    line.ProcessGeometryInfo(7.f, owner());
    EXPECT_FLOAT_EQ(line.dynamicFactor, 1.f);
    expectNear(line.curPos1, vec3(10, 0, -1), "then the owner's quarter turn and move");
    EXPECT_TRUE(line.CheckWithCircle(vec3(10, 0, -1.5f), 0.1f));
    EXPECT_FALSE(line.CheckWithCircle(vec3(11, 0, -1.5f), 0.1f));
}

// An end range of 0 comes out as 0.01. The owner's scale of 2 doubles the distance, from 3 to 6 at
// the end, but leaves the radius as it is.
TEST_F(Geometry2DShapeTest, CircleRadiusHasAFloorAndIgnoresScale) {
    Geometry2DCircle circle;
    circle.beginePos = vec3(0, 0, 1);
    circle.endPos = vec3(0, 0, 3);
    circle.begineRange = 1.f;
    circle.endRange = 0.f;
    owner().setLocalScale(vec3(2));
    circle.ProcessGeometryInfo(1.f, owner());
    EXPECT_FLOAT_EQ(circle.m_circleRange(), 0.01f);
    EXPECT_EQ(circle.m_curPos(), vec3(0, 0, 6));
    circle.ProcessGeometryInfo(0.f, owner());
    EXPECT_FLOAT_EQ(circle.m_circleRange(), 1.f);
    EXPECT_EQ(circle.m_curPos(), vec3(0, 0, 2));
    EXPECT_TRUE(circle.CheckWithCircle(vec3(0, 0, 3.9f), 1.f));
    // The distance of 2 equals both radii together, and mere touching isn't a hit; at 3.9 the
    // distance was 1.9.
    EXPECT_FALSE(circle.CheckWithCircle(vec3(0, 0, 4.f), 1.f));
    EXPECT_FALSE(circle.CheckWithBox());
}

TEST_F(Geometry2DShapeTest, SectorTestsInTheOwnerKeptAtEnabling) {
    Geometry2DSector asset;
    asset.begineInfo = glm::vec4(0, 0, 2, 0.5f);
    asset.endInfo = glm::vec4(0, 0, 4, 0.5f);
    auto copy = std::dynamic_pointer_cast<Geometry2DSector>(asset.GetCreateInstance());
    ASSERT_TRUE(copy);
    const vec3 target(0, 0, 3.5f);
    copy->OnEnableGeometry(owner());
    copy->ProcessGeometryInfo(0.f, owner());
    EXPECT_FALSE(copy->CheckWithCircle(target, 0.5f)); // 3.5 > 2 + 0.5
    EXPECT_EQ(copy->GetColor(), kGizmoGreen);
    copy->ProcessGeometryInfo(1.f, owner());
    EXPECT_EQ(copy->curInfo, asset.endInfo);
    // The reach has grown to 4, and 3.5 lies within 4 + 0.5. The hit also turns the debug colour
    // red.
    EXPECT_TRUE(copy->CheckWithCircle(target, 0.5f));
    EXPECT_EQ(copy->GetColor(), kGizmoRed);
    EXPECT_FALSE(copy->CheckWithBox());

    // The owner turned half around: the same circle is now behind.
    owner().setRotation(eng::yawRotation(kPi));
    // The sector isn't placed again after the turn: it reads the kept owner's transform at the
    // time of the check.
    EXPECT_FALSE(copy->CheckWithCircle(target, 0.5f));
    EXPECT_TRUE(copy->CheckWithCircle(-target, 0.5f));

    // A gone owner hits nothing.
    eng::Object::destroy(m_owner);
    // destroy doesn't act at once, so a frame has to run before the sector finds its owner gone.
    frames(1);
    EXPECT_FALSE(copy->CheckWithCircle(-target, 0.5f));
}

TEST_F(Geometry2DShapeTest, RuntimeCopiesCarryTheAssetsValuesOnly) {
    useDataFolder();
    writeResource("Shapes/Swing.json", R"({"type": "Geometry2DLine", "m_color": [0, 0, 1, 1],
        "beginePos1": [0, 0, 0], "beginePos2": [0, 0, 2], "endPos1": [0, 0, 0], "endPos2": [2, 0, 0],
        "begineYAngle": 0, "endYAngle": 0.5})");
    writeResource("Shapes/Ring.json", R"({"type": "Geometry2DCircle", "m_color": [0, 0, 1, 1], "endRange": 3})");
    writeResource("Shapes/Fan.json", R"({"type": "Geometry2DSector"})");
    auto line = eng::Resources::load<Geometry2DLine>("Shapes/Swing");
    auto ring = eng::Resources::load<Geometry2DCircle>("Shapes/Ring");
    auto fan = eng::Resources::load<Geometry2DSector>("Shapes/Fan");
    ASSERT_TRUE(line && ring && fan);
    EXPECT_EQ(ring->begineRange, 1.f); // class default kept
    EXPECT_EQ(fan->begineInfo, glm::vec4(0, 0, 2, 1.5f));

    auto lineCopy = std::dynamic_pointer_cast<Geometry2DLine>(line->GetCreateInstance());
    auto ringCopy = std::dynamic_pointer_cast<Geometry2DCircle>(ring->GetCreateInstance());
    ASSERT_TRUE(lineCopy && ringCopy);
    EXPECT_EQ(lineCopy->endPos2, vec3(2, 0, 0));
    EXPECT_EQ(lineCopy->endYAngle, 0.5f);
    EXPECT_EQ(lineCopy->GetColor(), kGizmoGreen);       // only the circle copies its colour
    EXPECT_EQ(ringCopy->GetColor(), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(ringCopy->endRange, 3.f);

    // A copy hits like the asset, and placing it leaves the asset alone.
    for (float t : {0.f, 0.4f, 1.f}) {
        line->ProcessGeometryInfo(t, owner());
        lineCopy->ProcessGeometryInfo(t, owner());
        for (vec3 p : {vec3(0.3f, 0, 1.5f), vec3(1.5f, 0, 0.3f), vec3(-1, 0, 1)})
            EXPECT_EQ(lineCopy->CheckWithCircle(p, 0.3f), line->CheckWithCircle(p, 0.3f)) << t;
    }
    // Both stand at factor 1 after the loop. Just the copy goes back to 0, so equal end points
    // here would mean shared state.
    lineCopy->ProcessGeometryInfo(0.f, owner());
    EXPECT_NE(line->curPos2, lineCopy->curPos2);

    // The plain base shape never hits.
    Geometry2DBase base;
    auto baseCopy = base.GetCreateInstance();
    baseCopy->ProcessGeometryInfo(0.5f, owner());
    // A circle this large around the origin would reach a real shape placed here, so the miss
    // comes from the base class itself.
    EXPECT_FALSE(baseCopy->CheckWithCircle(vec3(0), 100.f));
}

// The box adds 4 lines and the sector 22. The box is built first, so its first corner, (-1, 0,
// -1), begins the list.
TEST_F(Geometry2DShapeTest, DebugLinesOfPlacedShapesAreDrawnOnce) {
    Geometry2DBox box;
    box.boxSTBegine = box.boxSTEnd = glm::vec4(2, 2, 0, 0);
    box.m_color = glm::vec4(1, 1, 0, 1);
    box.ProcessGeometryInfo(0.f, owner());
    box.BuildGizmosLine();
    Geometry2DSector sector;
    sector.OnEnableGeometry(owner());
    sector.ProcessGeometryInfo(0.f, owner());
    sector.BuildGizmosLine();
    ASSERT_EQ(GizmosTool::Instance()->currentList().size(), 4u + 22u);

    // Lines are taken at the frame's gizmo pass and cleared after the frame.
    std::vector<eng::DebugLines::Line> seen;
    // The pass copies the lines during the frame, since the list is already empty again when
    // frames() returns.
    int pass = eng::DebugLines::addPass([&] { seen = eng::DebugLines::lines(); });
    frames(1);
    ASSERT_EQ(seen.size(), 26u);
    EXPECT_EQ(seen[0].color, glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(seen[0].from, vec3(-1, 0, -1));
    EXPECT_TRUE(eng::DebugLines::lines().empty());
    frames(1);
    EXPECT_TRUE(seen.empty()); // nothing new was added
    eng::DebugLines::removePass(pass);
}
