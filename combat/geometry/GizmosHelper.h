#pragma once
#include "combat/geometry/Line2D.h"

#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace eng {
class Transform;
}

namespace Geometry2D {

// Hit tests on the ground plane (x and z; y is taken as 0 unless stated), the Y rotations that
// place shapes, and debug painters that turn shapes into segments. Angles are radians; a positive
// turn takes the forward (0, 0, 1) toward +x. Degenerate input is not rejected: where a division
// or arccos has no value the result is NaN and the comparisons below decide (NaN never passes).
class GizmosHelper {
public:
    // ---- tests ----
    // The two circles overlap (touching does not count).
    static bool CheckCircleInCircle(float range1, const glm::vec3& pos1, float range2, const glm::vec3& pos2);
    // The segment touches the circle. hitPos is set to zero (it reports no point).
    static bool CheckLineInCircle(const glm::vec3& posLine1, const glm::vec3& posLine2, const glm::vec3& circlePos,
                                  float circleRange, glm::vec3& hitPos);
    // The point lies in the convex polygon (on an edge counts). Flattens the list in place; only
    // consecutive pairs are tested, so the list must repeat its first point to close.
    static bool CheckPointInConvecPolygon(const glm::vec3& point, std::span<glm::vec3> polygonPointList);
    // The circle touches the box of four corners.
    static bool CheckBoxInCircle(const glm::vec3& circlePos, float circleRange, const glm::vec3& worldPos1,
                                 const glm::vec3& worldPos2, const glm::vec3& worldPos3, const glm::vec3& worldPos4);
    // Test bench: the box (width, depth, centre x, centre z) lies in boxTrans's local space.
    static bool CheckBoxInCircle(const glm::vec3& circlePos, float circleRange, const eng::Transform& boxTrans,
                                 const glm::vec4& boxST);
    // dir lies between rightDir and leftDir: with ifCareDir strictly inside the angle that opens
    // across the forward side; without, on either side or on one of the two.
    static bool CheckDirInAngle(const glm::vec3& rightDir, const glm::vec3& leftDir, const glm::vec3& dir, bool ifCareDir);
    // The circle touches the sector (apex x, apex z, radius, half angle) lying in sectorTrans's
    // local space, turned by sectorYAngle. Distances are in the transform's local units.
    static bool CheckSectoInCircle(float circleRange, const glm::vec3& circlePos, const glm::vec4& sectorOffsetInfo,
                                   const eng::Transform& sectorTrans, float sectorYAngle);
    // The same with a world-to-local matrix.
    static bool CheckSectoInCircle(float circleRange, const glm::vec3& circlePos, const glm::vec4& sectorOffsetInfo,
                                   const glm::mat4& worldToLocal, float sectorYAngle);
    // The matrix from world space into the sector's own frame (apex at the origin, opening
    // along +Z), for many tests of one placed sector.
    static glm::mat4 SectorFrame(const glm::vec4& sectorOffsetInfo, const glm::mat4& worldToLocal, float sectorYAngle);
    static bool CheckSectorFrameInCircle(float circleRange, const glm::vec3& circlePos, const glm::mat4& toSector,
                                         const glm::vec4& sectorOffsetInfo);
    // Test bench: the sector in world space at the transform, along its forward. On a miss after
    // the range test, two red lines toward the circle's bounding directions.
    static std::vector<Line2D> SectorAndCircleCheck(float circleRange, const glm::vec3& circlePos, float rangeSector,
                                                    const eng::Transform& sectorTrans, float sectorAngle, bool& checkResult);

    // ---- constructions ----
    // (A, B, C) of the line A x + B z + C = 0 through both points.
    static glm::vec3 LineToRay2D(const glm::vec3& posLine1, const glm::vec3& posLine2);
    static float PointToRayDistance(const glm::vec3& point, const glm::vec3& ray);
    static glm::vec3 GetLineNormal2D(const glm::vec3& posLine1, const glm::vec3& posLine2);
    // Seen from the centre of circle 2, the angle between the line to circle 1 (at disLength) and
    // either crossing point of the two circles (not clamped).
    static float GetCircleTouchRadian(float circleRange1, float circleRange2, float disLength);
    static glm::mat4 BuildRotationYMatrix(float angle);
    static glm::mat4 BuildRotationYAndPosMatrix(float angle, const glm::vec3& pos);

    // ---- painters ----
    static Line2D LinePainter(const glm::vec3& pos1, const glm::vec3& pos2, const glm::vec4& color);
    static std::vector<Line2D> BoxPainter(const glm::vec3& worldPos1, const glm::vec3& worldPos2, const glm::vec3& worldPos3,
                                          const glm::vec3& worldPos4, const glm::vec4& color);
    static std::vector<Line2D> BoxPainter(const eng::Transform& trans, const glm::vec4& boxST, const glm::vec4& color);
    static std::vector<Line2D> CirclePainter(float range, const glm::vec3& pos, const glm::vec4& color);
    static std::vector<Line2D> SectorPainter(const glm::vec4& offsetInfo, const eng::Transform& trans, const glm::vec4& color,
                                             float yAngle);
    static std::vector<Line2D> SectorPainter(float range, const eng::Transform& trans, float angle, const glm::vec4& color);
};

} // namespace Geometry2D
