#pragma once
#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

class btTriangleMesh;

namespace eng {

// A triangle mesh, in the object's space. A convex collider uses the hull of the vertices;
// a non-convex one the triangles themselves, which only static and kinematic bodies can use
// (on a moving body it falls back to the hull, with a warning).
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    const std::vector<glm::vec3>& vertices() const { return m_vertices; }
    const std::vector<uint32_t>& triangles() const { return m_triangles; }
    // Three indices per triangle; triangles with an index out of range are dropped.
    void setMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> triangles);
    bool convex() const { return m_convex; }
    void setConvex(bool on) { setShapeValue(m_convex, on); }
    // Fields of Collider and "vertices" [[x, y, z], ...], "triangles" [i, j, k, ...], "convex".
    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale, bool movingBody) override;
    glm::vec3 closestLocal(const glm::vec3& q, const glm::vec3& scale) const override;
    float volume(const glm::vec3& scale) const override;
    float minExtent(const glm::vec3& scale) const override;

private:
    std::vector<glm::vec3> m_vertices;
    std::vector<uint32_t> m_triangles;
    bool m_convex = false;
    std::unique_ptr<btTriangleMesh> m_mesh; // data of the triangle shape
};

} // namespace eng
