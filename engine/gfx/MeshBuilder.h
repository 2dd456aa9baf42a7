#pragma once
#include "engine/gfx/Mesh.h"

#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace eng {

// Builds flat-shaded low-poly meshes: every triangle has its own vertices and face normal.
// Shapes are centred on the origin of the current transform; round shapes stand along Y.
class MeshBuilder {
public:
    // Applied to the shapes added after it.
    void setTransform(const glm::mat4& m) { m_transform = m; }

    // One face; a, b, c wind clockwise seen from the front (the normal is cross(b - a, c - a)).
    void triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color);
    // a, b, c, d clockwise seen from the front.
    void quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec4& color);

    void box(const glm::vec3& size, const glm::vec4& color);
    // Size is the bounding box; top scales the upper radius (1 a cylinder, 0 a cone).
    void cylinder(const glm::vec3& size, const glm::vec4& color, int segments = 8, float top = 1.f);
    void cone(const glm::vec3& size, const glm::vec4& color, int segments = 8) { cylinder(size, color, segments, 0.f); }
    void sphere(const glm::vec3& size, const glm::vec4& color, int segments = 8);
    // Total height size.y, rounded ends of radius size.x / 2.
    void capsule(const glm::vec3& size, const glm::vec4& color, int segments = 8);
    // A ramp: full height at the back (-z), falling to nothing at the front (+z).
    void wedge(const glm::vec3& size, const glm::vec4& color);

    // A shape described as JSON (see assets/resources/Models/README.md):
    // {"shape": "box", "size": [x,y,z], "color": "#rrggbb", "offset": [..], "rotation": [..], ...};
    // "twoSided": true gives every face a twin facing the other way (thin sheets such as wings,
    // lit and outlined from both sides).
    // False and the reason when it is malformed; nothing is added then.
    bool addShape(const nlohmann::json& shape, std::string* error = nullptr);

    size_t vertexCount() const { return m_vertices.size(); }
    std::shared_ptr<Mesh> build(std::string name) const;


private:
    // Rings of (radius factor, height) turned about Y; the faces are made to point away from centre.
    void lathe(const std::vector<glm::vec2>& profile, const glm::vec3& radii, const glm::vec4& color, int segments);
    void outwardTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& centre, const glm::vec4& color);
    // A copy of every face from firstVertex on, turned to face the other way.
    void backFaces(size_t firstVertex);
    glm::mat4 m_transform{1.f};
    std::vector<Vertex> m_vertices;
    std::vector<uint32_t> m_indices;
};

} // namespace eng
