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
            ++m_graphics;
            Texture* tex = g->mainTexture();
            Material* mat = g->drawMaterial();
            if (!m_batches.empty() && m_batches.back().texture == tex && m_batches.back().material == mat) {
                m_batches.back().count += added;
            } else {
                m_batches.push_back({tex, mat, before, added});
            }
    }
}

} // namespace eng::ui
