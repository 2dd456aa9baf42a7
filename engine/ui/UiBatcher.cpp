#include "engine/ui/UiBatcher.h"

#include "engine/object/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

void UiBatcher::build() {
    m_geometry.clear();
    m_batches.clear();
    m_graphics = 0;
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : Canvas::drawOrder()) canvas->collectGraphics(graphics);
    for (Graphic* g : graphics)
        if (g->color.a > 0.f) g->prepare();
    for (Graphic* g : graphics) {
            if (g->color.a <= 0.f) continue;
            RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            const size_t before = m_geometry.vertices.size();
            g->populate(m_geometry, rt->localToScreen());
            const size_t added = m_geometry.vertices.size() - before;
            if (added == 0) continue;
            if (g->tint != glm::vec4(1.f))
                for (size_t i = before; i < before + added; ++i) m_geometry.vertices[i].color *= g->tint;
            ++m_graphics;
            Texture* tex = g->mainTexture();
            Material* mat = g->drawMaterial();
            const std::optional<glm::vec2> white = g->whiteUv();
            auto setUv = [this](size_t from, size_t n, glm::vec2 uv) {
                for (size_t i = from; i < from + n; ++i) m_geometry.vertices[i].uv = uv;
            };
            if (!m_batches.empty()) {
                Batch& back = m_batches.back();
                if (back.texture == tex && back.material == mat) {
                    back.count += added;
                    if (!back.white) back.white = white;
                    continue;
                }
                // Plain after text: drawn with the atlas's white block.
                if (!tex && !mat && !back.material && back.white) {
                    setUv(before, added, *back.white);
                    back.count += added;
                    continue;
                }
                // Text after plain ones: the plain ones move to the atlas's white block.
                if (tex && white && !mat && !back.material && !back.texture) {
                    setUv(back.first, back.count, *white);
                    back.texture = tex;
                    back.white = white;
                    back.count += added;
                    continue;
                }
            }
            m_batches.push_back({tex, mat, before, added, white});
    }
}

} // namespace eng::ui
