/*
 * Composes ground-plane hit tests from a few small constructions and turns the same shapes into
 * line segments for drawing. A box test combines a point-in-polygon check with four segment
 * checks. A sector test moves the circle into the sector's frame, settles the far and near cases
 * by distance, then leaves the straight sides and the arc to sectorSides. The functions keep no
 * state between calls.
 */
#include "combat/geometry/GizmosHelper.h"

#include "engine/object/Transform.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <limits>

namespace Geometry2D {
namespace {
glm::vec3 gizmosHelperFlat(const glm::vec3& v) { return {v.x, 0.f, v.z}; }
// y of Cross(a, b) for vectors on the plane.
float crossY(const glm::vec3& a, const glm::vec3& b) { return a.z * b.x - a.x * b.z; }
// With w = 1 the matrix's translation acts on a point; turn below uses w = 0, so a direction is
// not moved.
glm::vec3 apply(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.f)); }
glm::vec3 turn(const glm::mat4& m, const glm::vec3& d) { return glm::vec3(m * glm::vec4(d, 0.f)); }

// The box test's four local corners around (cx, 0, cz), in drawing and test order.
std::array<glm::vec3, 4> localBoxCorners(const glm::vec4& st) {
    // For st = (2, 4, 1, 0) the corners in x and z are (0, -2), (0, 2), (2, 2), (2, -2). They must
    // run round the perimeter, because the polygon test and closedLoop join neighbours.
    float hx = st.x * 0.5f, hz = st.y * 0.5f;
    return {glm::vec3(st.z - hx, 0, st.w - hz), glm::vec3(st.z - hx, 0, st.w + hz), glm::vec3(st.z + hx, 0, st.w + hz),
            glm::vec3(st.z + hx, 0, st.w - hz)};
}

// Steps 5 to 10 of the sector test: q is the circle's centre relative to the apex, d its distance.
bool sectorSides(float r, const glm::vec3& q, float d, float R, float beta, const glm::vec3& axis, const glm::vec3& apex,
                 glm::vec3* e1Out, glm::vec3* e2Out) {
    // alpha is half the angle the circle spans as seen from the apex. Inside the radius it comes
    // from the tangents: r = 1 and d = 2 give asin(0.5), about 0.524. From R outward the points
    // where the circle crosses the arc bound it instead. Callers have already dealt with d < r,
    // which would put r / d above 1.
    float alpha = d < R ? std::asin(r / d) : GizmosHelper::GetCircleTouchRadian(r, R, d);
    glm::vec3 n = eng::safeNormalize(q);
    // e1 and f1 are turned toward +x and e2 and f2 the other way, matching the right and left
    // arguments of CheckDirInAngle. Length R makes f1 and f2 the ends of the straight sides; for
    // e1 and e2 it matters only to the lines drawn by SectorAndCircleCheck.
    glm::vec3 e1 = turn(GizmosHelper::BuildRotationYMatrix(alpha), n) * R;
    glm::vec3 e2 = turn(GizmosHelper::BuildRotationYMatrix(-alpha), n) * R;
    glm::vec3 f1 = turn(GizmosHelper::BuildRotationYMatrix(beta), axis) * R;
    glm::vec3 f2 = turn(GizmosHelper::BuildRotationYMatrix(-beta), axis) * R;
    if (e1Out) *e1Out = e1;
    if (e2Out) *e2Out = e2;
    glm::vec3 hit;
    glm::vec3 centre = apex + q;
    // The straight sides go first; what is left is a circle lying between them or reaching the
    // arc, which directions alone can decide.
    if (GizmosHelper::CheckLineInCircle(apex + f1, apex, centre, r, hit)) return true;
    if (GizmosHelper::CheckLineInCircle(apex + f2, apex, centre, r, hit)) return true;
    // The narrower angle's borders are looked for inside the wider angle, since the reverse fails
    // when one contains the other. With both centred on the same line, alpha = 0.5 and beta = 0.2,
    // f1 and f2 lie within ±0.5 but e1 and e2 lie outside ±0.2.
    if (alpha > beta)
        return GizmosHelper::CheckDirInAngle(e1, e2, f1, true) || GizmosHelper::CheckDirInAngle(e1, e2, f2, true);
    return GizmosHelper::CheckDirInAngle(f1, f2, e1, true) || GizmosHelper::CheckDirInAngle(f1, f2, e2, true);
}

std::vector<Line2D> closedLoop(const std::array<glm::vec3, 4>& p, const glm::vec4& color) {
    return {Line2D(p[0], p[1], color), Line2D(p[1], p[2], color), Line2D(p[2], p[3], color), Line2D(p[3], p[0], color)};
}

// n arc segments of radius r from -half to +half in the frame m, then the two edges from the apex.
std::vector<Line2D> sectorLines(const glm::mat4& m, float r, float half, int n, const glm::vec4& color) {
    std::vector<Line2D> out;
    auto arcPoint = [&](float theta) { return apply(m, glm::vec3(r * std::sin(theta), 0.f, r * std::cos(theta))); };
    // With n at zero no arc is drawn, but the two edges below still are.
    if (n > 0) {
        out.reserve(static_cast<size_t>(n) + 2);
        glm::vec3 prev = arcPoint(-half);
        for (int i = 1; i <= n; ++i) {
            // Runs evenly from -half to +half: for half = 1.5 and n = 20, i = 10 gives 0 and i =
            // 20 gives 1.5.
            glm::vec3 next = arcPoint(half * 2.f * static_cast<float>(i) / static_cast<float>(n) - half);
            out.emplace_back(prev, next, color);
            prev = next;
        }
    }
    glm::vec3 apex = apply(m, glm::vec3(0.f));
    out.emplace_back(apex, arcPoint(-half), color);
    out.emplace_back(apex, arcPoint(half), color);
    return out;
}
} // namespace

// ---- tests ----

bool GizmosHelper::CheckCircleInCircle(float range1, const glm::vec3& pos1, float range2, const glm::vec3& pos2) {
    // Height is dropped, so circles far apart in y still overlap if their ground positions are
    // close enough.
    return glm::length(gizmosHelperFlat(pos1) - gizmosHelperFlat(pos2)) < range1 + range2;
}

bool GizmosHelper::CheckLineInCircle(const glm::vec3& posLine1, const glm::vec3& posLine2, const glm::vec3& circlePos,
                                     float circleRange, glm::vec3& hitPos) {
    hitPos = glm::vec3(0.f);
    glm::vec3 a = gizmosHelperFlat(posLine1), b = gizmosHelperFlat(posLine2), c = gizmosHelperFlat(circlePos);
    // An end inside or on the circle settles it, and this is the one way a segment of zero length
    // can hit.
    if (glm::length(a - c) <= circleRange || glm::length(b - c) <= circleRange) return true;
    float dist = PointToRayDistance(c, LineToRay2D(a, b));
    if (!(dist < circleRange)) return false; // also when a and b are equal (NaN)
    // The distance above is to the endless line, so the nearest point must also lie between the
    // ends. It does when the normal, pointed from the centre toward the line, falls between the
    // directions to a and b. For a centre at the origin and radius 1.5, ends (-2, 1) and (2, 1) in
    // x and z pass, while (3, 1) and (5, 1) fail.
    glm::vec3 n = GetLineNormal2D(a, b);
    if (glm::dot(n, a - c) < 0.f) n = -n;
    return CheckDirInAngle(a - c, b - c, n, false);
}

bool GizmosHelper::CheckPointInConvecPolygon(const glm::vec3& point, std::span<glm::vec3> polygonPointList) {
    // On flat points the cross products below are purely vertical, so their dot product compares
    // only which side of each edge the point is on. The write reaches the caller's storage, hence
    // the local array in CheckBoxInCircle.
    for (auto& p : polygonPointList) p.y = 0.f;
    if (polygonPointList.size() < 3) return false;
    glm::vec3 p = gizmosHelperFlat(point);
    glm::vec3 previous = glm::cross(p - polygonPointList[0], p - polygonPointList[1]);
    for (size_t i = 0; i + 1 < polygonPointList.size(); ++i) {
        glm::vec3 c = glm::cross(p - polygonPointList[i], p - polygonPointList[i + 1]);
        // Neighbouring edges with the point on opposite sides mean it is outside. Only a change of
        // sign matters, so the corners may run either way round.
        if (glm::dot(c, previous) < 0.f) return false;
        previous = c;
    }
    return true;
}

bool GizmosHelper::CheckBoxInCircle(const glm::vec3& circlePos, float circleRange, const glm::vec3& worldPos1,
                                    const glm::vec3& worldPos2, const glm::vec3& worldPos3, const glm::vec3& worldPos4) {
    std::array<glm::vec3, 5> polygon{worldPos1, worldPos2, worldPos3, worldPos4, worldPos1};
    // Needed for a small circle deep inside the box: with radius 0.5 at the centre of a 4 by 4
    // box, no edge comes near enough to hit.
    if (CheckPointInConvecPolygon(circlePos, polygon)) return true;
    glm::vec3 hit;
    return CheckLineInCircle(worldPos1, worldPos2, circlePos, circleRange, hit) ||
           CheckLineInCircle(worldPos2, worldPos3, circlePos, circleRange, hit) ||
           CheckLineInCircle(worldPos3, worldPos4, circlePos, circleRange, hit) ||
           CheckLineInCircle(worldPos4, worldPos1, circlePos, circleRange, hit);
}

bool GizmosHelper::CheckBoxInCircle(const glm::vec3& circlePos, float circleRange, const eng::Transform& boxTrans,
                                    const glm::vec4& boxST) {
    glm::mat4 m = boxTrans.localToWorld();
    auto c = localBoxCorners(boxST);
    return CheckBoxInCircle(circlePos, circleRange, apply(m, c[0]), apply(m, c[1]), apply(m, c[2]), apply(m, c[3]));
}

bool GizmosHelper::CheckDirInAngle(const glm::vec3& rightDir, const glm::vec3& leftDir, const glm::vec3& dir, bool ifCareDir) {
    // Each value is the sine of the turn from the border to dir, scaled by their lengths, and
    // positive toward +x. With borders at +0.5 and -0.5 and dir at 0, cr is negative and cl
    // positive, so dir is inside. The opposite direction swaps both signs and passes only without
    // ifCareDir.
    float cr = crossY(rightDir, dir);
    float cl = crossY(leftDir, dir);
    if (ifCareDir) return cr < 0.f && cl > 0.f;
    return !(cr * cl > 0.f);
}

bool GizmosHelper::CheckSectoInCircle(float circleRange, const glm::vec3& circlePos, const glm::vec4& sectorOffsetInfo,
                                      const eng::Transform& sectorTrans, float sectorYAngle) {
    return CheckSectoInCircle(circleRange, circlePos, sectorOffsetInfo, sectorTrans.worldToLocal(), sectorYAngle);
}

bool GizmosHelper::CheckSectoInCircle(float circleRange, const glm::vec3& circlePos, const glm::vec4& sectorOffsetInfo,
                                      const glm::mat4& worldToLocal, float sectorYAngle) {
    return CheckSectorFrameInCircle(circleRange, circlePos, SectorFrame(sectorOffsetInfo, worldToLocal, sectorYAngle),
                                    sectorOffsetInfo);
}

glm::mat4 GizmosHelper::SectorFrame(const glm::vec4& sectorOffsetInfo, const glm::mat4& worldToLocal, float sectorYAngle) {
    // Inverse of BuildRotationYAndPosMatrix(yaw, apex): back by the apex, then the opposite turn.
    glm::mat4 toSector = BuildRotationYMatrix(-sectorYAngle);
    // The offset must itself be turned, because this matrix rotates before it translates. With yaw
    // 0 and the apex at (1, 2) in x and z, the local point (1, 0, 5) becomes (0, 0, 3).
    toSector[3] = toSector * glm::vec4(-sectorOffsetInfo.x, 0.f, -sectorOffsetInfo.y, 1.f);
    return toSector * worldToLocal;
}

bool GizmosHelper::CheckSectorFrameInCircle(float circleRange, const glm::vec3& circlePos, const glm::mat4& toSector,
                                            const glm::vec4& sectorOffsetInfo) {
    const float r = circleRange;
    const float R = sectorOffsetInfo.z;
    glm::vec3 q = gizmosHelperFlat(apply(toSector, circlePos));
    float d = glm::length(q);
    // For R = 2 and r = 0.5, a distance of 2.6 is out of reach, and 0.4 means the circle covers
    // the apex and hits whatever the angle. The second check also has to precede sectorSides,
    // whose arcsine needs d of at least r.
    if (d > R + r) return false;
    if (d < r) return true;
    return sectorSides(r, q, d, R, sectorOffsetInfo.w, glm::vec3(0, 0, 1), glm::vec3(0.f), nullptr, nullptr);
}

std::vector<Line2D> GizmosHelper::SectorAndCircleCheck(float circleRange, const glm::vec3& circlePos, float rangeSector,
                                                       const eng::Transform& sectorTrans, float sectorAngle, bool& checkResult) {
    checkResult = false;
    glm::vec3 apex = sectorTrans.position();
    glm::vec3 q = circlePos - apex;
    float d = glm::length(q);
    // An empty list comes back both for a circle out of range and for a hit, so callers must read
    // checkResult to tell them apart.
    if (d > rangeSector + circleRange) return {};
    if (d < circleRange) {
        checkResult = true;
        return {};
    }
    glm::vec3 e1, e2;
    glm::vec3 axis = eng::safeNormalize(sectorTrans.forward());
    if (sectorSides(circleRange, q, d, rangeSector, sectorAngle, axis, apex, &e1, &e2)) {
        checkResult = true;
        return {};
    }
    return {Line2D(apex, apex + e1, kGizmoRed), Line2D(apex, apex + e2, kGizmoRed)};
}

// ---- constructions ----

glm::vec3 GizmosHelper::LineToRay2D(const glm::vec3& p1, const glm::vec3& p2) {
    // Points (0, 0, 1) and (2, 0, 1) give (0, 2, -2), which is the line z = 1. Two equal points
    // give all zeros.
    return {p1.z - p2.z, p2.x - p1.x, p1.x * p2.z - p1.z * p2.x};
}

float GizmosHelper::PointToRayDistance(const glm::vec3& point, const glm::vec3& ray) {
    float den = std::sqrt(ray.x * ray.x + ray.y * ray.y);
    float num = std::abs(ray.z + point.x * ray.x + point.z * ray.y);
    // A zero divisor means the line's points coincide on the plane. Neither result is below a
    // finite radius, so CheckLineInCircle rejects both.
    if (den == 0.f) return num == 0.f ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
    return num / den;
}

glm::vec3 GizmosHelper::GetLineNormal2D(const glm::vec3& p1, const glm::vec3& p2) {
    glm::vec3 v = p2 - p1;
    // Raising a copy of v by 1 gives the cross product something to work with: for level points it
    // is (-v.z, 0, v.x), so v = (2, 0, 0) yields (0, 0, 1). The points should share one height, as
    // a difference in y scales the product and at 1 cancels it.
    return eng::safeNormalize(glm::cross(v, glm::vec3(v.x, 1.f, v.z)));
}

float GizmosHelper::GetCircleTouchRadian(float r1, float r2, float L) {
    // This is the law of cosines for the triangle of both centres and a crossing point: r1 = 3, r2
    // = 4 and L = 5 give acos(0.8), about 0.644. Circles that don't cross push the argument
    // outside -1 to 1 and the result is NaN.
    return std::acos((r2 * r2 - r1 * r1 + L * L) / (2.f * L * r2));
}

glm::mat4 GizmosHelper::BuildRotationYMatrix(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    // glm takes columns, so the third one is where +Z ends up: an angle of pi / 2 sends it to (1,
    // 0, 0).
    return glm::mat4(glm::vec4(c, 0, -s, 0), glm::vec4(0, 1, 0, 0), glm::vec4(s, 0, c, 0), glm::vec4(0, 0, 0, 1));
}

glm::mat4 GizmosHelper::BuildRotationYAndPosMatrix(float angle, const glm::vec3& pos) {
    glm::mat4 m = BuildRotationYMatrix(angle);
    // Filling the translation column makes the matrix turn first and then move, so pos itself is
    // not rotated.
    m[3] = glm::vec4(pos, 1.f);
    return m;
}

// ---- painters ----

Line2D GizmosHelper::LinePainter(const glm::vec3& pos1, const glm::vec3& pos2, const glm::vec4& color) {
    return Line2D(pos1, pos2, color);
}

std::vector<Line2D> GizmosHelper::BoxPainter(const glm::vec3& worldPos1, const glm::vec3& worldPos2, const glm::vec3& worldPos3,
                                             const glm::vec3& worldPos4, const glm::vec4& color) {
    return closedLoop({worldPos1, worldPos2, worldPos3, worldPos4}, color);
}

std::vector<Line2D> GizmosHelper::BoxPainter(const eng::Transform& trans, const glm::vec4& boxST, const glm::vec4& color) {
    glm::mat4 m = trans.localToWorld();
    auto c = localBoxCorners(boxST);
    return closedLoop({apply(m, c[0]), apply(m, c[1]), apply(m, c[2]), apply(m, c[3])}, color);
}

std::vector<Line2D> GizmosHelper::CirclePainter(float range, const glm::vec3& pos, const glm::vec4& color) {
    std::vector<Line2D> out;
    // The radius is rounded up before scaling, so 1.5 gives 80 segments; zero or a negative radius
    // gives none.
    int n = static_cast<int>(std::ceil(range)) * 40;
    if (n <= 0) return out;
    out.reserve(static_cast<size_t>(n));
    const float step = 2.f * glm::pi<float>() / static_cast<float>(n);
    auto point = [&](int i) {
        float a = step * static_cast<float>(i);
        return pos + range * glm::vec3(std::sin(a), 0.f, std::cos(a));
    };
    for (int i = 0; i < n; ++i) out.emplace_back(point(i), point(i + 1), color);
    return out;
}

std::vector<Line2D> GizmosHelper::SectorPainter(const glm::vec4& offsetInfo, const eng::Transform& trans, const glm::vec4& color,
                                                float yAngle) {
    // The rightmost matrix acts first: turn by the yaw, shift to the apex, then apply the
    // transform's pose. SectorFrame undoes the same steps in reverse, so drawing and test must
    // change together.
    glm::mat4 m = trans.localToWorld() * BuildRotationYAndPosMatrix(yAngle, glm::vec3(offsetInfo.x, 0.f, offsetInfo.y));
    // Rounding down leaves a radius below 1 with its two edges and no arc, while 2.7 gets 20 arc
    // segments.
    int n = static_cast<int>(std::floor(offsetInfo.z)) * 10;
    return sectorLines(m, offsetInfo.z, offsetInfo.w, n, color);
}

std::vector<Line2D> GizmosHelper::SectorPainter(float range, const eng::Transform& trans, float angle, const glm::vec4& color) {
    int n = static_cast<int>(std::floor(range)) * 10;
    return sectorLines(trans.localToWorld(), range, angle, n, color);
}

} // namespace Geometry2D
