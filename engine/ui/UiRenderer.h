#pragma once
#include "engine/ui/UiBatcher.h"

#include <cstdint>
#include <memory>

namespace eng {
class Material;
}

namespace eng::ui {

// Draws the batches of the UI over whatever is bound (the window after the scene), in one
// pass: one vertex upload, one draw per batch.
class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Builds the batches for a target of that size in pixels ahead of draw (the window's, to
    // tell the renderer what the UI hides and the colour it lays over everything first).
    const UiBatcher& prepare(int width, int height);
    // Builds the batches (unless prepared for this size) and draws them into a target of that
    // size in pixels; without the first colour when `tinted` (laid on already).
    void draw(int width, int height, bool tinted = false);
    const UiBatcher& batcher() const { return m_batcher; }
    int lastDrawCalls() const { return m_drawCalls; }

private:
    void ensureBuffers();
    UiBatcher m_batcher;
    int m_preparedWidth = 0, m_preparedHeight = 0;  // the size prepare() built for, until draw
    std::shared_ptr<Material> m_material;  // the default material, textured per batch
    unsigned m_vao = 0, m_vbo = 0;
    size_t m_capacity = 0;
    uint64_t m_gen = 0;
    int m_drawCalls = 0;
};

} // namespace eng::ui
