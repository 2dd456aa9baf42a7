#pragma once
#include "engine/gfx/RenderContext.h"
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
        bool tint = false;               // the whole-window colour of tint() alone
    };
    // With the size of the target in pixels (0: unknown), also finds what the UI hides and
    // the colour laid first over all of it.
    void build(int width = 0, int height = 0);
    const UiGeometry& geometry() const { return m_geometry; }
    const std::vector<Batch>& batches() const { return m_batches; }
    size_t graphicCount() const { return m_graphics; }
    // The pixels (from the bottom left) that plain opaque quads cover wholly.
    const std::vector<PixelRect>& hidden() const { return m_hidden; }
    // When the first thing drawn is a plain quad over the whole target (a page's dimmer): its
    // colour, in a first batch of its own (marked tint); else alpha 0.
    glm::vec4 tint() const { return m_tint; }

private:
    UiGeometry m_geometry;
    std::vector<Batch> m_batches;
    std::vector<PixelRect> m_hidden;
    glm::vec4 m_tint{0.f};
    size_t m_graphics = 0;
};

} // namespace eng::ui
