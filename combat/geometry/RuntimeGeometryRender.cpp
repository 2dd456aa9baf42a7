/*
 * Builds the ground quad when m_mesh is first called and keeps it until the component is disabled;
 * a later call then builds a new one.
 */
#include "combat/geometry/RuntimeGeometryRender.h"

#include "combat/geometry/Geometry2DBase.h"
#include "engine/gfx/Mesh.h"
#include "engine/object/Template.h"

ENG_REGISTER_COMPONENT(Geometry2D::RuntimeGeometryRender, "RuntimeGeometryRender");

namespace Geometry2D {

RuntimeGeometryRender::RuntimeGeometryRender() = default;
// Defined here, where eng::Mesh is a complete type, because the unique_ptr must be able to delete
// it.
RuntimeGeometryRender::~RuntimeGeometryRender() = default;

eng::Mesh* RuntimeGeometryRender::m_mesh() {
    if (mesh) return mesh.get();
    mesh = std::make_unique<eng::Mesh>("RuntimeGeometry");
    const glm::vec3 corners[4] = {{-1.f, 0.f, -1.f}, {-1.f, 0.f, 1.f}, {1.f, 0.f, 1.f}, {1.f, 0.f, -1.f}};
    const glm::vec2 uvs[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
    std::vector<eng::Vertex> vertices(4);
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = corners[i];
        vertices[i].uv = uvs[i];
    }
    // Both triangles share the diagonal 0-2 and run the same way round; the cross product of their
    // edges points to +y.
    mesh->set(std::move(vertices), {0, 1, 2, 0, 2, 3});
    return mesh.get();
}

void RuntimeGeometryRender::onDisable() { mesh.reset(); }

} // namespace Geometry2D
