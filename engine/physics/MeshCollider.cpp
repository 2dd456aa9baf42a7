/*
 * Turns vertices and triangles into a Bullet shape and answers geometric questions about them.
 * setMesh filters the indices once, so makeShape and closestLocal can use them without checks. A
 * convex mesh becomes a hull; a non-convex one becomes a triangle shape that reads m_mesh, which
 * therefore has to live as long as the shape. The scale is not stored here but passed in and
 * multiplied into the vertices, so results are in the object's space after scaling.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/base/Log.h"
#include "engine/base/ShapeExtent.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/BulletMath.h"
#include "engine/resource/ConfigAsset.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <limits>

namespace eng {
namespace {
// Nearest point to p on triangle abc.
glm::vec3 closestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // Finds which part of the triangle faces p from dot products with the two edges at a. The
    // tests run corner a, corner b, edge ab, corner c, edge ac, edge bc, and what is left lies
    // over the face.
    glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.f && d2 <= 0.f) return a;
    glm::vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.f && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // With a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0): d1 = 4, d3 = -12 and vc = -128, so the
    // point lies 4/16 of the way along ab, at (1,0,0).
    if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) return a + ab * (d1 / (d1 - d3));
    glm::vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.f && (d4 - d3) >= 0.f && (d5 - d6) >= 0.f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // va, vb and vc are the weights of a, b and c times a common factor; dividing by their sum
    // makes them add up to 1.
    float denom = 1.f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

std::unique_ptr<btCollisionShape> hullOf(const std::vector<glm::vec3>& vertices, const glm::vec3& scale) {
    // No vertices means no shape; PhysicsWorld::place then leaves the collider out of the world.
    if (vertices.empty()) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    // The false puts off the bounds update, which would otherwise run for each point;
    // recalcLocalAabb does it once at the end.
    for (const auto& v : vertices) hull->addPoint(toBt(v * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    return hull;
}
} // namespace

ENG_REGISTER_COMPONENT(MeshCollider, "MeshCollider");

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() {
    // The triangle shape reads m_mesh: leave before it goes.
    leaveWorld();
}

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> triangles) {
    // Rounds down to whole triangles: 7 indices give 6, and the last one is counted as stray.
    size_t whole = triangles.size() / 3 * 3;
    std::vector<uint32_t> kept;
    kept.reserve(whole);
    size_t dropped = 0;
    for (size_t i = 0; i < whole; i += 3) {
        // An index past the end would later read outside m_vertices. With 4 vertices, the triangle
        // (0, 1, 4) is dropped and the others stay.
        if (triangles[i] >= vertices.size() || triangles[i + 1] >= vertices.size() || triangles[i + 2] >= vertices.size()) {
            ++dropped;
            continue;
        }
        kept.insert(kept.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
    }
    if (dropped || whole != triangles.size())
        logWarning("mesh collider on {}: {} triangles with bad indices and {} stray indices dropped",
                   object() ? object()->name() : "?", dropped, triangles.size() - whole);
    // Both lists are replaced together because the kept indices were checked against these
    // vertices and no others.
    m_vertices = std::move(vertices);
    m_triangles = std::move(kept);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const glm::vec3& scale, bool movingBody) {
    // The hull needs no triangles, so a convex mesh may come without them.
    if (m_convex) return hullOf(m_vertices, scale);
    if (m_triangles.empty()) return nullptr;
    if (movingBody) {
        logWarning("mesh collider on {}: a non-convex mesh cannot move with a body; its convex hull is used",
                   object() ? object()->name() : "?");
        return hullOf(m_vertices, scale);
    }
    // 32-bit indices, and vertices of three components.
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    // The mesh gets scaled copies of the vertices, so a change of scale calls for a new shape. The
    // false skips the search for duplicate vertices.
    for (size_t i = 0; i < m_triangles.size(); i += 3)
        mesh->addTriangle(toBt(m_vertices[m_triangles[i]] * scale), toBt(m_vertices[m_triangles[i + 1]] * scale),
                          toBt(m_vertices[m_triangles[i + 2]] * scale), false);
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true, true);
    // The Bullet shape points at this mesh without owning it. Replacing the former mesh here
    // relies on rebuildShape having freed the former shape first.
    m_mesh = std::move(mesh);
    return shape;
}

glm::vec3 MeshCollider::closestLocal(const glm::vec3& q, const glm::vec3& scale) const {
    // Without vertices there is nothing to be near, so the query point itself is the answer.
    if (m_vertices.empty()) return q;
    auto v = [&](uint32_t i) { return m_vertices[i] * scale; };
    if (m_triangles.empty()) { // a hull without faces: its nearest vertex
        glm::vec3 best = v(0);
        for (uint32_t i = 1; i < m_vertices.size(); ++i)
            if (glm::dot(v(i) - q, v(i) - q) < glm::dot(best - q, best - q)) best = v(i);
        return best;
    }
    if (m_convex) {
        // Inside when q lies on the centroid's side of every face.
        glm::vec3 centroid(0.f);
        for (uint32_t i = 0; i < m_vertices.size(); ++i) centroid += v(i);
        centroid /= static_cast<float>(m_vertices.size());
        bool inside = true;
        for (size_t i = 0; i < m_triangles.size() && inside; i += 3) {
            glm::vec3 a = v(m_triangles[i]);
            glm::vec3 n = glm::cross(v(m_triangles[i + 1]) - a, v(m_triangles[i + 2]) - a);
            // Both products change sign with the winding of the face, so their product does not
            // depend on it. It is negative when q and the centroid lie on opposite sides.
            if (glm::dot(n, q - a) * glm::dot(n, centroid - a) < 0.f) inside = false;
        }
        if (inside) return q;
    }
    // Reached for a point outside a convex mesh and for any point of a non-convex one: the nearest
    // point of the surface. There is at least one triangle here, so q serves just as a start
    // value.
    glm::vec3 best = q;
    float bestD = std::numeric_limits<float>::max();
    for (size_t i = 0; i < m_triangles.size(); i += 3) {
        glm::vec3 p = closestOnTriangle(q, v(m_triangles[i]), v(m_triangles[i + 1]), v(m_triangles[i + 2]));
        float d = glm::dot(p - q, p - q);
        if (d < bestD) {
            bestD = d;
            best = p;
        }
    }
    return best;
}

// The volume of the bounding box, not of the mesh itself; PhysicsWorld::buildBody uses it to weigh
// colliders against each other. Sides are at least 0.001, so a flat 2 x 0 x 3 mesh gives 0.006 and
// not zero.
float MeshCollider::volume(const glm::vec3& scale) const {
    if (m_vertices.empty()) return 0.f;
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const auto& p : m_vertices) {
        lo = glm::min(lo, p * scale);
        hi = glm::max(hi, p * scale);
    }
    glm::vec3 e = glm::max(hi - lo, glm::vec3(1e-3f));
    return e.x * e.y * e.z;
}

float MeshCollider::minExtent(const glm::vec3& scale) const {
    if (m_vertices.empty()) return 1e-3f;
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const auto& p : m_vertices) {
        lo = glm::min(lo, p * scale);
        hi = glm::max(hi, p * scale);
    }
    glm::vec3 e = glm::max((hi - lo) * 0.5f, glm::vec3(1e-3f));
    return std::min({e.x, e.y, e.z});
}

void MeshCollider::load(const nlohmann::json& fields, TemplateContext& ctx) {
    Collider::load(fields, ctx);
    Fields f(fields, ctx.name);
    bool convex = m_convex;
    f.get("convex", convex);
    setConvex(convex);
    if (f.has("vertices") || f.has("triangles")) {
        // Starts from the present lists, so that either may be given alone; setMesh then checks
        // the combined result.
        std::vector<glm::vec3> vertices = m_vertices;
        std::vector<uint32_t> triangles = m_triangles;
        if (f.get("vertices", vertices)) {
            const auto beyond = [](const glm::vec3& v) {
                return glm::any(glm::greaterThan(glm::abs(v), glm::vec3(kMaxShapeExtent)));
            };
            if (std::any_of(vertices.begin(), vertices.end(), beyond)) {
                // The whole mesh is refused: the collider keeps the one it had.
                f.reject("vertices", fmt::format("a point outside {} to {}; the mesh is kept", -kMaxShapeExtent,
                                                 kMaxShapeExtent));
                // The triangles are left unread too, since they index the refused vertices. The
                // fields read before this point stay applied.
                return;
            }
        }
        f.get("triangles", triangles);
        setMesh(std::move(vertices), std::move(triangles));
    }
}

} // namespace eng
