/*
 * Builds invisible arena walls in two ways. The box variant computes five boxes from the inner
 * size and copies them onto box colliders that it keeps between calls. The ring variant gathers
 * the positions of its control objects when enabled, extrudes them into a closed wall mesh and
 * hands that geometry to the mesh collider on the same object; disabling empties the collider
 * again. Control points moved while the ring is enabled take effect when it is next enabled.
 */
#include "world/arena/ArenaBorders.h"

#include "engine/base/Log.h"
#include "engine/debug/DebugLines.h"
#include "engine/gfx/Mesh.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/resource/Fields.h"

#include <cmath>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(BoxBorderCreater, "BoxBorderCreater");
ENG_REGISTER_COMPONENT(CustomMeshBorderCreater, "CustomMeshBorderCreater");

// The inner space stays free and the thickness grows outwards. With x = y = z = 5 and w = 3 the
// floor is 11 x 3 x 11 with its top at height 0, and the +X wall is centred at 4, covering 2.5 to
// 5.5. The X walls run the extra 2w in depth and fill the corners, so the Z walls need only the
// inner width.
std::vector<BoxBorderCreater::Box> BoxBorderCreater::BorderBoxes(float x, float y, float z, float w) {
    return {{{0.f, -w / 2.f, 0.f}, {x + 2.f * w, w, z + 2.f * w}},
            {{x / 2.f + w / 2.f, y / 2.f, 0.f}, {w, y, z + 2.f * w}},
            {{0.f, y / 2.f, z / 2.f + w / 2.f}, {x, y, w}},
            {{-x / 2.f - w / 2.f, y / 2.f, 0.f}, {w, y, z + 2.f * w}},
            {{0.f, y / 2.f, -z / 2.f - w / 2.f}, {x, y, w}}};
}

void BoxBorderCreater::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("xLength", xLength);
    f.get("yLength", yLength);
    f.get("zLength", zLength);
    f.get("center", center);
    f.get("borderWidth", borderWidth);
}

void BoxBorderCreater::UpdateBorder() {
    if (colliderList.empty())
        for (int i = 0; i < 5; ++i) colliderList.emplace_back(object()->addComponent<eng::BoxCollider>());
    // A collider removed since is made again, so there are always five.
    for (auto& c : colliderList)
        if (!c) c = object()->addComponent<eng::BoxCollider>();
    // Boxes and colliders are matched by position in their lists, so the order of BorderBoxes
    // decides which collider becomes which wall.
    const auto boxes = BorderBoxes(xLength, yLength, zLength, borderWidth);
    for (size_t i = 0; i < 5 && i < colliderList.size(); ++i) {
        colliderList[i]->setCenter(boxes[i].center);
        colliderList[i]->setSize(boxes[i].size);
    }
}

void CustomMeshBorderCreater::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    // List order is ring order. A reference that resolves to no object is left out, and the ring
    // then joins its neighbours directly.
    if (const nlohmann::json* list = f.find("controlList"); list && list->is_array())
        for (const auto& r : *list)
            if (eng::Object* o = ctx.object(r)) controlList.emplace_back(o);
    f.get("borderHeight", borderHeight);
    f.get("borderWidth", borderWidth);
}

void CustomMeshBorderCreater::BuildRing(const std::vector<glm::vec3>& pts, float height, float width,
                                        std::vector<glm::vec3>& v, std::vector<uint32_t>& t) {
    v.clear();
    t.clear();
    const size_t n = pts.size();
    if (n < 3) return;
    const glm::vec3 up(0.f, height, 0.f);
    glm::vec3 centre(0.f);
    for (const glm::vec3& p : pts) centre += p / static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 p = pts[i], prev = pts[(i + n - 1) % n], next = pts[(i + 1) % n];
        // The sum points from the neighbours towards p, which is outwards at a convex corner. For
        // p = (1,0,1) with neighbours (-1,0,1) and (1,0,-1) it is (2,0,2), so a width of 3 puts q
        // near (3.12,0,3.12). The width is measured along this direction, not square to the wall.
        const glm::vec3 sum = (p - next) + (p - prev);
        // A point on the straight line between its neighbours has no bisector; it pushes out
        // square to that line, away from the ring's centre, instead.
        glm::vec3 d = glm::length(sum) > 1e-6f ? glm::normalize(sum) : glm::vec3(0.f);
        if (d == glm::vec3(0.f)) {
            const glm::vec3 along = next - prev;
            const glm::vec3 side(along.z, 0.f, -along.x);
            if (glm::length(side) > 1e-6f) d = glm::normalize(side) * (glm::dot(side, p - centre) < 0.f ? -1.f : 1.f);
        }
        const glm::vec3 q = p + d * width;
        // Four vertices per point, in the order inner bottom, outer bottom, outer top, inner top.
        // The index arithmetic below depends on this order.
        v.insert(v.end(), {p, q, q + up, p + up});
    }
    const auto count = static_cast<uint32_t>(v.size());
    for (uint32_t i = 0; i < n; ++i) {
        // The modulo closes the ring: with 4 points there are 16 vertices, and the last point's a
        // = 12 gives nx = 0. Each point adds ten triangles: two each for bottom, inner, top and
        // outer faces, and two for the cross-section at the point itself.
        const uint32_t a = 4 * i, nx = (a + 4) % count;
        t.insert(t.end(), {a, nx, a + 1, a + 1, nx, nx + 1, a, a + 3, nx, a + 3, nx + 3, nx, a + 2, nx + 3, a + 3,
                           a + 2, nx + 2, nx + 3, a + 2, a + 1, nx + 2, nx + 2, a + 1, nx + 1, a + 3, a + 2, a,
                           a + 2, a + 1, a});
    }
}

// Destroyed control objects are skipped. With fewer than 3 left it returns before touching m_mesh,
// which is empty on a fresh enable because onDisable resets it.
void CustomMeshBorderCreater::CreateMesh() {
    std::vector<glm::vec3> pts;
    for (auto& c : controlList)
        if (c) pts.push_back(c->transform().position());
    if (pts.size() < 3) return;
    std::vector<glm::vec3> v;
    std::vector<uint32_t> t;
    BuildRing(pts, borderHeight, borderWidth, v, t);
    std::vector<eng::Vertex> verts(v.size());
    for (size_t i = 0; i < v.size(); ++i) verts[i].position = v[i];
    m_mesh = std::make_shared<eng::Mesh>("CustomMeshBorder-" + std::to_string(pts.size()));
    m_mesh->set(std::move(verts), std::move(t));
}

void CustomMeshBorderCreater::onEnable() {
    CreateMesh();
    m_MeshCollider = object()->getComponent<eng::MeshCollider>();
    if (!m_MeshCollider) return;
    if (!m_mesh) {
        // Without a ring the collider is emptied, so it does not go on blocking with geometry it
        // held before.
        m_MeshCollider->setMesh({}, {});
        return;
    }
    std::vector<glm::vec3> v;
    v.reserve(m_mesh->vertices().size());
    for (const auto& x : m_mesh->vertices()) v.push_back(x.position);
    m_MeshCollider->setMesh(std::move(v), m_mesh->indices());
}

void CustomMeshBorderCreater::onDisable() {
    m_mesh.reset();
    if (m_MeshCollider) m_MeshCollider->setMesh({}, {});
}

// Uses the same minimum of 3 living points as CreateMesh, so markers appear just when a ring can
// be built. Each sphere is three circles of 16 segments, in the XY, XZ and YZ planes.
void CustomMeshBorderCreater::DrawGizmos() const {
    size_t alive = 0;
    for (auto& c : controlList) alive += c ? 1 : 0;
    if (alive < 3) return;
    const glm::vec4 colour(1.f, 1.f, 1.f, 1.f);
    constexpr int kSegments = 16;
    for (auto& c : controlList) {
        if (!c) continue;
        const glm::vec3 p = c->transform().position();
        for (int s = 0; s < kSegments; ++s) {
            const float a0 = 6.2831853f * static_cast<float>(s) / kSegments, a1 = 6.2831853f * static_cast<float>(s + 1) / kSegments;
            const glm::vec2 u0(std::cos(a0), std::sin(a0)), u1(std::cos(a1), std::sin(a1));
            eng::DebugLines::add(p + glm::vec3(u0.x, u0.y, 0.f), p + glm::vec3(u1.x, u1.y, 0.f), colour);
            eng::DebugLines::add(p + glm::vec3(u0.x, 0.f, u0.y), p + glm::vec3(u1.x, 0.f, u1.y), colour);
            eng::DebugLines::add(p + glm::vec3(0.f, u0.x, u0.y), p + glm::vec3(0.f, u1.x, u1.y), colour);
        }
    }
}
