#pragma once
#include "engine/ui/UiGeometry.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace eng {
class Material;
class Texture;
}

namespace eng::ui {

// The frame's UI as vertices and draw batches: every enabled canvas in drawing order, its
// graphics in hierarchy order; neighbours with the same texture and material share a batch.
// Untextured graphics of the default material join a neighbouring text's batch through the
// white block of its atlas. Fully transparent graphics add nothing. Needs no GL (tests and
// benchmarks use it as is).
class UiBatcher {
public:
    struct Batch {
        Texture* texture = nullptr;    // none: white
        Material* material = nullptr;  // none: the default UI material
        size_t first = 0, count = 0;   // vertices
        std::optional<glm::vec2> white;  // a white uv of the texture, when known
    };
    void build();
    const UiGeometry& geometry() const { return m_geometry; }
    const std::vector<Batch>& batches() const { return m_batches; }
    size_t graphicCount() const { return m_graphics; }

private:
    UiGeometry m_geometry;
    std::vector<Batch> m_batches;
    size_t m_graphics = 0;
};

} // namespace eng::ui
