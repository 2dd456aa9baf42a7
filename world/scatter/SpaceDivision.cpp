/*
 * Keeps a list of instance matrices and finds the ones near enough and within the camera's view,
 * using a quadtree over the ground plane. Data runs from read into matrixArray, then through
 * BuildSpaceDivisionData into the tree, and the tree must exist before a query can find anything.
 * GetVisibleMatrix sets the camera values and then walks the tree into matrixVisible. The tests
 * ignore height almost throughout: a node's vec2 holds world x and z, and the camera is flattened
 * to y = 0.
 */
#include "world/scatter/SpaceDivision.h"

#include "engine/gfx/Camera.h"
#include "engine/resource/Fields.h"
#include "world/scatter/QuadSplit.h"

#include <cmath>
#include <nlohmann/json.hpp>

ENG_REGISTER_CONFIG(QuadtreeDivision, "QuadtreeDivision");

// Fields are named row then column, the reverse of glm's indexing, so the position sits in m03,
// m13 and m23. matrix() must mirror this mapping exactly.
CMatrix4x4::CMatrix4x4(const glm::mat4& m) {
    // glm is m[column][row].
    m00 = m[0][0], m01 = m[1][0], m02 = m[2][0], m03 = m[3][0];
    m10 = m[0][1], m11 = m[1][1], m12 = m[2][1], m13 = m[3][1];
    m20 = m[0][2], m21 = m[1][2], m22 = m[2][2], m23 = m[3][2];
    m30 = m[0][3], m31 = m[1][3], m32 = m[2][3], m33 = m[3][3];
}

glm::mat4 CMatrix4x4::matrix() const {
    glm::mat4 m;
    m[0][0] = m00, m[1][0] = m01, m[2][0] = m02, m[3][0] = m03;
    m[0][1] = m10, m[1][1] = m11, m[2][1] = m12, m[3][1] = m13;
    m[0][2] = m20, m[1][2] = m21, m[2][2] = m22, m[3][2] = m23;
    m[0][3] = m30, m[1][3] = m31, m[2][3] = m32, m[3][3] = m33;
    return m;
}

// Converts the list once and reuses the result while the counts match. Code that changes matrices
// but not their number must clear originMatrixData, as BuildSpaceDivisionData does.
const std::vector<glm::mat4>& SpaceDivisionBase::OriginData() {
    if (originMatrixData.size() == matrixArray.size()) return originMatrixData;
    originMatrixData.clear();
    originMatrixData.reserve(matrixArray.size());
    for (auto& m : matrixArray) originMatrixData.push_back(m.matrix());
    return originMatrixData;
}

void SpaceDivisionBase::Clear() {
    matrixArray.clear();
    originMatrixData.clear();
}

std::array<glm::vec3, 4> SpaceDivisionBase::GetCameraFarClipPlanePoint(const eng::Camera& cam) {
    return GPURender::GPURender::GetCameraFarClipPlanePoint(cam);
}

std::array<glm::vec4, 3> SpaceDivisionBase::GetFrustumTriangle(const eng::Camera& cam) {
    return GPURender::GPURender::GetFrustumTriangle(cam);
}

void SpaceDivisionBase::read(const eng::Fields& f) {
    f.get("unitRange", unitRange);
    f.get("maxVisibleDistance", maxVisibleDistance);
    if (const nlohmann::json* list = f.find("matrixArray")) {
        if (!list->is_array()) {
            f.reject("matrixArray", "not a list");
            return;
        }
        // The old list goes only once the field is known to be an array. After that a bad entry is
        // dropped on its own and the good ones keep their order.
        matrixArray.clear();
        for (const auto& m : *list) {
            if (!m.is_array() || m.size() != 16) {
                f.reject("matrixArray", "an entry is not 16 numbers");
                continue;
            }
            glm::mat4 mat;
            bool ok = true;
            for (int i = 0; i < 16; ++i) {
                if (!m[static_cast<size_t>(i)].is_number()) ok = false;
                else mat[i / 4][i % 4] = m[static_cast<size_t>(i)].get<float>();
            }
            if (ok) matrixArray.emplace_back(mat);
            else f.reject("matrixArray", "an entry is not 16 numbers");
        }
    }
}

void QuadtreeDivision::read(const eng::Fields& f) {
    SpaceDivisionBase::read(f);
    f.get("maxCountInMinBlock", maxCountInMinBlock);
}

// Loading leaves the tree unbuilt; until BuildSpaceDivisionData runs, QueryVisible returns an
// empty list.
void QuadtreeDivision::afterLoad() {}

void QuadtreeDivision::BuildSpaceDivisionData(const std::vector<CMatrix4x4>& list) {
    rootNote = std::make_unique<QuadtreeNode>();
    // Callers may pass this object's own matrixArray, and the address check then avoids copying it
    // onto itself.
    if (&list != &matrixArray) matrixArray = list;
    originMatrixData.clear();
    matrixVisible.clear();
    ObjectCount = static_cast<int>(matrixArray.size());
    for (const auto& rec : matrixArray) {
        const glm::mat4 m = rec.matrix();
        const glm::vec3 pos(m[3]);
        rootNote->allMyObject.push_back({pos, m});
        rootNote->minPos = glm::min(rootNote->minPos, glm::vec2(pos.x, pos.z));
        rootNote->maxPos = glm::max(rootNote->maxPos, glm::vec2(pos.x, pos.z));
    }
    BuildQuadtree(*rootNote);
}

// Nodes keep their full list after a split, so a node wholly in view can be taken without
// descending. The depth limit stops instances that share one position from being split without
// end.
void QuadtreeDivision::BuildQuadtree(QuadtreeNode& node, int depth) {
    if (static_cast<int>(node.allMyObject.size()) <= maxCountInMinBlock || depth >= kMaxDepth) return;
    const float hx = (node.maxPos.x - node.minPos.x) / 2.f, hz = (node.maxPos.y - node.minPos.y) / 2.f;
    const glm::vec2 c(node.minPos.x + hx, node.minPos.y + hz);
    node.subNode.clear();
    for (int k = 0; k < 4; ++k) {
        auto child = std::make_unique<QuadtreeNode>();
        const QuadSquare q = quadChild(node.minPos, glm::vec2(hx, hz), k);
        child->minPos = q.minPos;
        child->maxPos = q.maxPos;
        child->parentNode = &node;
        node.subNode.push_back(std::move(child));
    }
    for (const GPUObjectInfo& o : node.allMyObject)
        if (const int to = quadChildOf(o.posWS, c); to >= 0) node.subNode[static_cast<size_t>(to)]->allMyObject.push_back(o);
    for (auto& child : node.subNode) BuildQuadtree(static_cast<QuadtreeNode&>(*child), depth + 1);
}

// The triangle's third point is the apex, and the two edges run from it to the others. With y
// cleared, their cross products with a flat vector are purely vertical, so the sign of the dot
// product depends on the sides alone.
void QuadtreeDivision::SetCamera(const std::array<glm::vec4, 3>& triangle, const glm::vec3& pos, const glm::vec3& forward) {
    cameraPlanes = triangle;
    cameraPos = glm::vec3(pos.x, 0.f, pos.z);
    cameraForward = glm::vec3(forward.x, 0.f, forward.z);
    const glm::vec3 t0(triangle[0]), t1(triangle[1]), t2(triangle[2]);
    cameraRight = t0 - t2;
    cameraLeft = t1 - t2;
    cameraRight.y = cameraLeft.y = 0.f;
}

// The pointer refers to matrixVisible, which the next query clears and refills, so use the
// matrices before asking again.
std::vector<glm::mat4>* QuadtreeDivision::GetVisibleMatrix(const eng::Camera& cam) {
    SetCamera(GetFrustumTriangle(cam), cam.position(), cam.forward());
    return &QueryVisible();
}

std::vector<glm::mat4>& QuadtreeDivision::QueryVisible() {
    matrixVisible.clear();
    if (rootNote) QuadtreeDraw(*rootNote);
    return matrixVisible;
}

// Positive means visible, with 1 or 2 for the side of the right edge; -1 and -2 are the same sides
// outside the wedge or behind, and -3 is too far.
int QuadtreeDivision::CheckPointInTriangle(glm::vec2 p) const {
    const glm::vec3 v = glm::vec3(p.x, 0.f, p.y) - cameraPos;
    const glm::vec3 r = glm::cross(v, cameraRight), l = glm::cross(v, cameraLeft);
    if (glm::length(v) > maxVisibleDistance) return -3;
    if (glm::dot(v, cameraForward) >= 0.f && glm::dot(r, l) < 0.f) return r.y > 0.f ? 1 : 2;
    return r.y > 0.f ? -1 : -2;
}

bool QuadtreeDivision::PointInAABB(const glm::vec3& pos, const QuadtreeNode& node) const {
    return pos.x > node.minPos.x && pos.x < node.maxPos.x && pos.z > node.minPos.y && pos.z < node.maxPos.y;
}

NodeRelationship QuadtreeDivision::CheckTreeNoteVisible(const NodeSD& n) {
    const auto& node = static_cast<const QuadtreeNode&>(n);
    const int a = CheckPointInTriangle({node.minPos.x, node.minPos.y});
    const int b = CheckPointInTriangle({node.maxPos.x, node.minPos.y});
    const int c = CheckPointInTriangle({node.minPos.x, node.maxPos.y});
    const int d = CheckPointInTriangle({node.maxPos.x, node.maxPos.y});
    if (a > 0 && b > 0 && c > 0 && d > 0) return NodeRelationship::totalIn;
    // The camera check matters for large nodes: with a limit of 150 and the camera at the centre
    // of a square 400 wide, the corners are about 283 away and all give -3, yet the ground around
    // the camera is in range.
    if (a < 0 && a == b && a == c && a == d && !PointInAABB(cameraPos, node)) return NodeRelationship::totalOut;
    return NodeRelationship::partIn;
}

void QuadtreeDivision::QuadtreeDraw(const QuadtreeNode& node) {
    switch (CheckTreeNoteVisible(node)) {
    case NodeRelationship::totalOut: return;
    case NodeRelationship::totalIn:
        for (const auto& o : node.allMyObject) matrixVisible.push_back(o.objectToWorldMatrix);
        return;
    case NodeRelationship::partIn:
        // A node at the depth limit can be over the count with no children; its instances are then
        // tested singly.
        if (static_cast<int>(node.allMyObject.size()) > maxCountInMinBlock && !node.subNode.empty()) {
            for (const auto& c : node.subNode) QuadtreeDraw(static_cast<const QuadtreeNode&>(*c));
        } else {
            for (const auto& o : node.allMyObject)
                if (CheckUnitObjInTriangle(o.posWS)) matrixVisible.push_back(o.objectToWorldMatrix);
        }
        return;
    }
}

// Clearing v.y keeps an instance's height out of the distance limit. Instances behind the camera
// or too far are refused first, so the margin cannot bring them back; after that, one outside the
// wedge still counts when it lies within unitRange of either edge line.
bool QuadtreeDivision::CheckUnitObjInTriangle(const glm::vec3& pos) const {
    glm::vec3 v = pos - cameraPos;
    v.y = 0.f;
    if (glm::dot(v, cameraForward) < 0.f) return false;
    if (glm::length(v) > maxVisibleDistance) return false;
    if (glm::dot(glm::cross(v, cameraRight), glm::cross(v, cameraLeft)) < 0.f) return true;
    const glm::vec3 t0(cameraPlanes[0]), t1(cameraPlanes[1]), t2(cameraPlanes[2]);
    return PointToRayDistance(pos, LineToRay2D(t0, t2)) <= unitRange ||
           PointToRayDistance(pos, LineToRay2D(t1, t2)) <= unitRange;
}

// Gives A, B and C of the ground line A*x + B*z + C = 0 through both points. From (0, 0, 0) to
// (10, 0, 0) it is (0, 10, 0), and PointToRayDistance then puts (3, 0, 4) at 40 / 10 = 4.
glm::vec3 QuadtreeDivision::LineToRay2D(const glm::vec3& a, const glm::vec3& b) {
    return {a.z - b.z, b.x - a.x, a.x * b.z - a.z * b.x};
}

float QuadtreeDivision::PointToRayDistance(const glm::vec3& p, const glm::vec3& line) {
    const float den = std::sqrt(line.x * line.x + line.y * line.y);
    // Two points with the same x and z give no direction, so the division is skipped.
    if (den <= 0.f) return std::hypot(p.x, p.z);
    return std::abs(line.z + p.x * line.x + p.z * line.y) / den;
}

// Tests the wedge alone, with neither the distance limit nor the unitRange margin of
// CheckUnitObjInTriangle.
bool QuadtreeDivision::CheckPointInAngle(const glm::vec3& pos) const {
    const glm::vec3 v = pos - cameraPos;
    if (glm::dot(v, cameraForward) < 0.f) return false;
    return glm::dot(glm::cross(v, cameraRight), glm::cross(v, cameraLeft)) < 0.f;
}

// For two distinct points at one height this is a horizontal unit vector square to the line: (0,
// 0, 0) to (2, 0, 0) gives (0, 0, 1). Swapping the points turns it round.
glm::vec3 QuadtreeDivision::GetLineNormal2D(const glm::vec3& a, const glm::vec3& b) {
    return glm::normalize(glm::cross(b - a, glm::vec3(b.x - a.x, 1.f, b.z - a.z)));
}
