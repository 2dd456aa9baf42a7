#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace eng::ui {

// Vertices of UI graphics in screen pixels, two triangles per quad.
class UiGeometry {
public:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    // Corners bottom left, top left, top right, bottom right, with their uvs.
    void quad(const glm::vec2 pos[4], const glm::vec2 uv[4], const glm::vec4& color);
    // An axis-aligned local rectangle through a matrix, with a uv rectangle (min, max).
    void rect(const glm::mat3& toScreen, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
              const glm::vec4& color);
    void clear() { vertices.clear(); }
    size_t quadCount() const { return vertices.size() / 6; }

    std::vector<Vertex> vertices;
};

} // namespace eng::ui
