/*
 * Checks flat geometry on the ground plane: overlap tests between circles, segments, directions,
 * polygons, boxes and sectors, then the matrix and distance helpers and the painters that return
 * line segments. The overlap tests work in x and z, so several cases use differing heights that
 * must not change the answer. Many cases sit just either side of a limit, because the shapes
 * differ in whether touching counts. Box and sector cases also go through an object's transform,
 * where an unturned frame faces +z and a quarter yaw turns +z to +x.
 */
#include "combat/geometry/GizmosHelper.h"
#include "engine/object/Object.h"
#include "support/EngineFixture.h"
#include "support/VecNear.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

using testing_support::expectNear;

using namespace Geometry2D;
using glm::vec3;

namespace {
class GizmosHelperTest : public testing_support::EngineFixture {};

// In radians, so half of it is a quarter turn and a third of it is 60 degrees.
constexpr float kHalfTurn = glm::pi<float>();

} // namespace

TEST_F(GizmosHelperTest, CirclesOverlapOnlyWhenCloserThanTheirRadii) {
    // The radii add up to 2, exactly the distance between the centres, and touching is not an
    // overlap.
    EXPECT_FALSE(GizmosHelper::CheckCircleInCircle(1, vec3(0), 1, vec3(2, 0, 0)));
    EXPECT_TRUE(GizmosHelper::CheckCircleInCircle(1, vec3(0), 1, vec3(1.999f, 0, 0)));
    // The heights are 43 apart, but only the 1.999 in z is held against the summed radii of 2.
    EXPECT_TRUE(GizmosHelper::CheckCircleInCircle(1, vec3(0, -3, 0), 1, vec3(0, 40, 1.999f)));
    EXPECT_FALSE(GizmosHelper::CheckCircleInCircle(1, vec3(0, 5, 0), 1, vec3(0, 0, 2)));
}

TEST_F(GizmosHelperTest, SegmentAgainstCircle) {
    struct Case {
        const char* what;
        vec3 a, b, c;
        float r;
        bool hit;
    };
    // The limit is treated in two ways. An end at distance 2 from a circle of radius 2 is a hit,
    // but a segment whose nearest point lies between its ends must come closer than the radius: at
    // distance 2 it misses with radius 2 and hits with 2.01.
    const std::vector<Case> cases = {
        {"passes at exactly the radius", {-5, 0, 2}, {5, 0, 2}, vec3(0), 2.f, false},
        {"passes just inside", {-5, 0, 2}, {5, 0, 2}, vec3(0), 2.01f, true},
        {"line through the centre, segment beside it", {3, 0, 0}, {5, 0, 0}, vec3(0), 2.f, false},
        {"an end on the circle", {2, 0, 0}, {5, 0, 0}, vec3(0), 2.f, true},
        {"an end inside, heights ignored", {0.5f, 9, 0}, {5, -9, 0}, vec3(0, 3, 0), 1.f, true},
        {"crosses through, both ends outside", {-3, 0, 0.5f}, {3, 0, 0.5f}, vec3(0), 1.f, true},
        {"degenerate segment outside", {3, 0, 0}, {3, 0, 0}, vec3(0), 2.f, false},
        {"degenerate segment inside", {1, 0, 0}, {1, 0, 0}, vec3(0), 2.f, true},
    };
    for (auto& c : cases) {
        // Starts at 7 so that the zero check below shows the call overwriting it, on a hit as well
        // as on a miss. It does not receive the crossing point in these cases.
        vec3 hitPos(7.f);
        EXPECT_EQ(GizmosHelper::CheckLineInCircle(c.a, c.b, c.c, c.r, hitPos), c.hit) << c.what;
        EXPECT_EQ(hitPos, vec3(0.f)) << c.what;
        // The order of the ends does not matter.
        EXPECT_EQ(GizmosHelper::CheckLineInCircle(c.b, c.a, c.c, c.r, hitPos), c.hit) << c.what;
    }
}

// With ifCareDir the order of the first two directions matters: the sweep from right to left
// passes through fwd, so back is refused. Without it both sides of this straight angle are
// accepted. In the last case the pair is 90 degrees apart, while the tested direction is 45 from
// one and 135 from the other.
TEST_F(GizmosHelperTest, DirectionBetweenTwoOthers) {
    const vec3 right(1, 0, 0), left(-1, 0, 0), fwd(0, 0, 1), back(0, 0, -1);
    EXPECT_TRUE(GizmosHelper::CheckDirInAngle(right, left, fwd, true));
    EXPECT_FALSE(GizmosHelper::CheckDirInAngle(right, left, back, true));
    EXPECT_TRUE(GizmosHelper::CheckDirInAngle(right, left, fwd, false));
    EXPECT_TRUE(GizmosHelper::CheckDirInAngle(right, left, back, false));
    // On one of the two: only without ifCareDir.
    EXPECT_FALSE(GizmosHelper::CheckDirInAngle(right, fwd, right, true));
    EXPECT_TRUE(GizmosHelper::CheckDirInAngle(right, fwd, right, false));
    // Outside a narrow angle on either side.
    EXPECT_FALSE(GizmosHelper::CheckDirInAngle(vec3(1, 0, 1), vec3(-1, 0, 1), vec3(1, 0, 0), false));
}

TEST_F(GizmosHelperTest, PointInPolygonTestsConsecutivePairsOnly) {
    // It lies on the inner side of the edges z = 0 and x + z = 2, and only the edge x = 0 shuts it
    // out. A list that does not repeat its first point leaves that edge untested, so the open
    // triangle accepts the point.
    const vec3 p(-1, 0, 0.5f); // outside the triangle, beyond its closing edge
    std::vector<vec3> open{{0, 4, 0}, {2, 4, 0}, {0, 4, 2}};
    EXPECT_TRUE(GizmosHelper::CheckPointInConvecPolygon(p, open));
    EXPECT_EQ(open[1], vec3(2, 0, 0)); // flattened in place
    // Repeating the first point adds the pair (0, 0, 2) to (0, 0, 0), which puts x = -1 on the
    // outer side.
    std::vector<vec3> closed{{0, 0, 0}, {2, 0, 0}, {0, 0, 2}, {0, 0, 0}};
    EXPECT_FALSE(GizmosHelper::CheckPointInConvecPolygon(p, closed));
    EXPECT_TRUE(GizmosHelper::CheckPointInConvecPolygon(vec3(0.5f, 3, 0.5f), closed));
    EXPECT_TRUE(GizmosHelper::CheckPointInConvecPolygon(vec3(1, 0, 0), closed)); // on an edge
    // Two points enclose no area, so even a point on the segment between them is refused.
    std::vector<vec3> two{{0, 0, 0}, {2, 0, 0}};
    EXPECT_FALSE(GizmosHelper::CheckPointInConvecPolygon(vec3(1, 0, 0), two));
}

TEST_F(GizmosHelperTest, BoxAgainstCircle) {
    const vec3 p1(-1, 0, -1), p2(-1, 0, 3), p3(1, 0, 3), p4(1, 0, -1);
    EXPECT_TRUE(GizmosHelper::CheckBoxInCircle(vec3(0, 0, 1), 0.1f, p1, p2, p3, p4));   // centre inside
    // The centre is 0.5 away from the side x = 1: radius 0.6 reaches over it, while exactly 0.5
    // only touches and does not count.
    EXPECT_TRUE(GizmosHelper::CheckBoxInCircle(vec3(1.5f, 0, 1), 0.6f, p1, p2, p3, p4)); // over an edge
    EXPECT_FALSE(GizmosHelper::CheckBoxInCircle(vec3(1.5f, 0, 1), 0.5f, p1, p2, p3, p4));
    // The nearest corner is (1, 0, 3), at a distance of about 0.707, just within 0.75.
    EXPECT_TRUE(GizmosHelper::CheckBoxInCircle(vec3(1.5f, 0, 3.5f), 0.75f, p1, p2, p3, p4)); // near a corner

    // The transform-based box: width 2, depth 4, centre (0, 1) in a frame turned a quarter and moved.
    auto* o = eng::Object::create("box");
    o->transform().setPosition(vec3(10, 0, 0));
    o->transform().setRotation(eng::yawRotation(kHalfTurn / 2));
    // Before the turn the box spans x from -1 to 1 and z from -1 to 3. In the world it then spans
    // x from 9 to 13 and z from -1 to 1.
    const glm::vec4 st(2, 4, 0, 1);
    // Local (0, 0, 2.9) lies inside; after the turn it is world (12.9, 0, 0).
    EXPECT_TRUE(GizmosHelper::CheckBoxInCircle(vec3(12.9f, 0, 0), 0.01f, o->transform(), st));
    // This would be inside if the rotation were skipped; with it, z = 2.9 is far past the side at
    // z = 1.
    EXPECT_FALSE(GizmosHelper::CheckBoxInCircle(vec3(10, 0, 2.9f), 0.01f, o->transform(), st));
}

TEST_F(GizmosHelperTest, SectorAgainstCircle) {
    auto* o = eng::Object::create("sector");
    // Apex offset in x and z, then the range, then the angle in radians to either side of the
    // facing direction, so the whole opening is 1 radian.
    const glm::vec4 info(0, 0, 2, 0.5f);
    struct Case {
        const char* what;
        vec3 c;
        float r;
        bool hit;
    };
    // Along the facing direction the reach is range plus radius, 2.5 here, so 2.4 hits and 2.6
    // misses. The edge case lies 1.2 from the apex at 0.7 radians, 0.2 outside the edge, which
    // makes it 1.2 * sin(0.2), about 0.24, away from it: radius 0.3 touches and 0.2 does not.
    const std::vector<Case> cases = {
        {"inside the arc's reach", {0, 0, 2.4f}, 0.5f, true},
        {"beyond radius plus range", {0, 0, 2.6f}, 0.5f, false},
        {"behind the apex", {0, 0, -1}, 0.5f, false},
        {"covers the apex", {0, 0, -1}, 1.5f, true},
        {"touches an edge from outside the angle", {0.773f, 0, 0.918f}, 0.3f, true},
        {"the same circle smaller", {0.773f, 0, 0.918f}, 0.2f, false},
        {"beside the edge, out of reach", {1.8f, 0, 0.4f}, 0.2f, false},
        {"within the angle, near", {0.1f, 0, 1}, 0.1f, true},
    };
    for (auto& c : cases) EXPECT_EQ(GizmosHelper::CheckSectoInCircle(c.r, c.c, info, o->transform(), 0.f), c.hit) << c.what;

    // Offset apex (0, 1) and a yaw of a quarter turn: the sector opens toward +x from (0, 0, 1).
    EXPECT_TRUE(GizmosHelper::CheckSectoInCircle(0.2f, vec3(1.8f, 0, 1), glm::vec4(0, 1, 2, 0.3f), o->transform(), kHalfTurn / 2));
    // Only 1.8 from the apex and so within range, but a quarter turn off the facing direction.
    EXPECT_FALSE(GizmosHelper::CheckSectoInCircle(0.2f, vec3(0, 0, 2.8f), glm::vec4(0, 1, 2, 0.3f), o->transform(), kHalfTurn / 2));
    // The owner's frame: moved and turned half around, the sector now faces -z from (5, 0, 5).
    o->transform().setPosition(vec3(5, 0, 5));
    o->transform().setRotation(eng::yawRotation(kHalfTurn));
    // Both circles are 2.4 from the apex, within the reach of 2.5, so the direction alone decides
    // between them.
    EXPECT_TRUE(GizmosHelper::CheckSectoInCircle(0.5f, vec3(5, 0, 2.6f), info, o->transform(), 0.f));
    EXPECT_FALSE(GizmosHelper::CheckSectoInCircle(0.5f, vec3(5, 0, 7.4f), info, o->transform(), 0.f));
}

// An empty list does not mean a hit: a circle out of reach also returns no lines, and the flag
// tells the two apart. Lines come back for a circle that is near enough but outside the angle.
TEST_F(GizmosHelperTest, SectorTestBenchReportsMissLines) {
    auto* o = eng::Object::create("bench");
    bool hit = true;
    EXPECT_TRUE(GizmosHelper::SectorAndCircleCheck(0.5f, vec3(0, 0, 1.5f), 2, o->transform(), 0.5f, hit).empty());
    EXPECT_TRUE(hit);
    EXPECT_TRUE(GizmosHelper::SectorAndCircleCheck(0.5f, vec3(0, 0, 9), 2, o->transform(), 0.5f, hit).empty());
    EXPECT_FALSE(hit);
    auto lines = GizmosHelper::SectorAndCircleCheck(0.5f, vec3(0, 0, -1), 2, o->transform(), 0.5f, hit);
    EXPECT_FALSE(hit);
    ASSERT_EQ(lines.size(), 2u);
    for (auto& l : lines) {
        EXPECT_EQ(l.beginePos, vec3(0));
        EXPECT_EQ(l.GetColor(), kGizmoRed);
        EXPECT_NEAR(glm::length(l.endPos), 2.f, 1e-4f);
        // The lines end on the circle's side of the origin, behind the facing direction.
        EXPECT_LT(l.endPos.z, 0.f);
    }
}

TEST_F(GizmosHelperTest, Constructions) {
    using M = GizmosHelper;
    expectNear(vec3(M::BuildRotationYMatrix(kHalfTurn / 2) * glm::vec4(0, 0, 1, 0)), vec3(1, 0, 0), "quarter turn");
    // The turn comes before the move: (0, 0, 1) becomes (0, 0, -1), and adding (1, 2, 3) gives (1,
    // 2, 2).
    expectNear(vec3(M::BuildRotationYAndPosMatrix(kHalfTurn, vec3(1, 2, 3)) * glm::vec4(0, 0, 1, 1)), vec3(1, 2, 2), "turn and move");
    expectNear(M::GetLineNormal2D(vec3(0), vec3(2, 0, 0)), vec3(0, 0, 1), "normal");
    EXPECT_FLOAT_EQ(M::PointToRayDistance(vec3(0, 0, 5), M::LineToRay2D(vec3(-1, 0, 2), vec3(1, 0, 2))), 3.f);
    // Two equal points give no direction, and the result is NaN, which compares false with every
    // number.
    EXPECT_TRUE(std::isnan(M::PointToRayDistance(vec3(0), M::LineToRay2D(vec3(1, 0, 1), vec3(1, 0, 1)))));
    // Three sides of 1 form an equilateral triangle, hence 60 degrees. Sides 1, 1 and 5 form no
    // triangle and yield NaN.
    EXPECT_NEAR(M::GetCircleTouchRadian(1, 1, 1), kHalfTurn / 3, 1e-5f);
    EXPECT_TRUE(std::isnan(M::GetCircleTouchRadian(1, 1, 5)));
}

TEST_F(GizmosHelperTest, Painters) {
    const glm::vec4 blue(0, 0, 1, 1);
    auto circle = GizmosHelper::CirclePainter(0.2f, vec3(1, 2, 3), blue);
    ASSERT_EQ(circle.size(), 40u);
    // Compared exactly, so the ring must close on the very same point, without a rounding gap.
    EXPECT_EQ(circle.front().beginePos, circle.back().endPos);
    for (auto& l : circle) {
        EXPECT_NEAR(glm::length(l.beginePos - vec3(1, 2, 3)), 0.2f, 1e-5f);
        EXPECT_EQ(l.beginePos.y, 2.f);
        EXPECT_EQ(l.GetColor(), blue);
    }
    EXPECT_EQ(GizmosHelper::CirclePainter(1.5f, vec3(0), blue).size(), 80u);
    EXPECT_TRUE(GizmosHelper::CirclePainter(0, vec3(0), blue).empty());

    auto* o = eng::Object::create("painter");
    o->transform().setPosition(vec3(0, 0, 10));
    auto sector = GizmosHelper::SectorPainter(glm::vec4(0, 1, 2, 0.5f), o->transform(), blue, 0.f);
    ASSERT_EQ(sector.size(), 22u); // 2 x 10 arc segments and two edges
    // The arc comes first, so the edges are at 20 and 21. The apex is the object's z of 10 plus
    // the offset of 1.
    EXPECT_EQ(sector[20].beginePos, vec3(0, 0, 11));
    expectNear(sector[20].endPos, sector[0].beginePos, "edge to the arc's start");
    expectNear(sector[21].endPos, sector[19].endPos, "edge to the arc's end");
    EXPECT_EQ(GizmosHelper::SectorPainter(0.5f, o->transform(), 0.5f, blue).size(), 2u); // no arc below radius 1

    auto box = GizmosHelper::BoxPainter(o->transform(), glm::vec4(2, 4, 0, 1), blue);
    ASSERT_EQ(box.size(), 4u);
    // The box centre is at z = 11, and half the depth of 4 puts the first corner at 9.
    EXPECT_EQ(box[0].beginePos, vec3(-1, 0, 9));
    EXPECT_EQ(box[3].endPos, box[0].beginePos);
}
