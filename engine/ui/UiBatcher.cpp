#include "engine/ui/UiBatcher.h"

#include "engine/object/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {
namespace {
struct Rect {
    glm::vec2 min, max;
    bool empty() const { return !(min.x < max.x && min.y < max.y); }
};

// A graphic's vertices when they are one untextured axis-aligned quad of one colour: its
// rectangle; else nothing.
std::optional<Rect> plainRect(const std::vector<UiGeometry::Vertex>& v, size_t first, size_t count) {
    if (count != 6) return std::nullopt;
    Rect r{v[first].position, v[first].position};
    for (size_t i = first; i < first + count; ++i) {
        if (v[i].color != v[first].color) return std::nullopt;
        r.min = glm::min(r.min, v[i].position);
        r.max = glm::max(r.max, v[i].position);
    }
    for (size_t i = first; i < first + count; ++i) {
        const glm::vec2 p = v[i].position;
        if ((p.x != r.min.x && p.x != r.max.x) || (p.y != r.min.y && p.y != r.max.y)) return std::nullopt;
    }
    // Two triangles that together cover the rectangle once.
    float area = 0.f;
    for (size_t i = first; i < first + count; i += 3) {
        const glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    const glm::vec2 size = r.max - r.min;
    if (r.empty() || std::abs(area - size.x * size.y) > 1e-3f * size.x * size.y) return std::nullopt;
    return r;
}

// What of `pieces` lies outside `hole`, as rectangles (at most four more per piece).
void subtract(std::vector<Rect>& pieces, const Rect& hole) {
    std::vector<Rect> out;
    for (const Rect& p : pieces) {
        const Rect cut{glm::max(p.min, hole.min), glm::min(p.max, hole.max)};
        if (cut.empty()) {
            out.push_back(p);
            continue;
        }
        // Below and above the hole across the whole piece, then left and right of it.
        const Rect parts[4] = {{p.min, {p.max.x, cut.min.y}},
                               {{p.min.x, cut.max.y}, p.max},
                               {{p.min.x, cut.min.y}, {cut.min.x, cut.max.y}},
                               {{cut.max.x, cut.min.y}, {p.max.x, cut.max.y}}};
        for (const Rect& r : parts)
            if (!r.empty()) out.push_back(r);
    }
    pieces = std::move(out);
}
} // namespace

void UiBatcher::build(int width, int height) {
    m_geometry.clear();
    m_batches.clear();
    m_hidden.clear();
    m_tint = glm::vec4(0.f);
    m_graphics = 0;
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : Canvas::drawOrder()) canvas->collectGraphics(graphics);
    for (Graphic* g : graphics)
        if (g->color.a > 0.f) g->prepare();

    // Every graphic's vertices in drawing order.
    struct Drawn {
        Graphic* graphic;
        size_t first, count;
        std::optional<Rect> plain;  // an untextured quad of one colour of the default material
        bool opaque = false;        // ... that hides what lies under it
    };
    std::vector<Drawn> drawn;
    UiGeometry all;
    for (Graphic* g : graphics) {
        if (g->color.a <= 0.f) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        const size_t before = all.vertices.size();
        g->populate(all, rt->localToScreen());
        const size_t added = all.vertices.size() - before;
        if (added == 0) continue;
        if (g->tint != glm::vec4(1.f))
            for (size_t i = before; i < before + added; ++i) all.vertices[i].color *= g->tint;
        Drawn d{g, before, added, std::nullopt};
        if (!g->mainTexture() && !g->drawMaterial()) {
            d.plain = plainRect(all.vertices, before, added);
            d.opaque = d.plain && all.vertices[before].color.a >= 1.f;
        }
        drawn.push_back(d);
    }

    size_t tintIndex = drawn.size();
    if (width > 0 && height > 0) {
        const glm::vec2 edge(static_cast<float>(width) + 1.f, static_cast<float>(height) + 1.f);
        for (const Drawn& d : drawn)
            if (d.opaque) {
                // The pixels whose centres lie inside it (a rectangle far beyond the target is
                // taken at its edge first, so every number fits an int).
                const glm::vec2 lo = glm::clamp(d.plain->min, glm::vec2(-1.f), edge);
                const glm::vec2 hi = glm::clamp(d.plain->max, glm::vec2(-1.f), edge);
                const int x0 = static_cast<int>(std::floor(lo.x - 0.5f)) + 1;
                const int y0 = static_cast<int>(std::floor(lo.y - 0.5f)) + 1;
                const int x1 = static_cast<int>(std::ceil(hi.x - 0.5f));
                const int y1 = static_cast<int>(std::ceil(hi.y - 0.5f));
                const PixelRect r{std::max(0, x0), std::max(0, y0), std::min(width, x1) - std::max(0, x0),
                                  std::min(height, y1) - std::max(0, y0)};
                if (!r.empty()) m_hidden.push_back(r);
            }
        // The first graphic that reaches into the target (those wholly outside it show nowhere).
        const Rect target{{0.f, 0.f}, {static_cast<float>(width), static_cast<float>(height)}};
        for (size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& d = drawn[i];
            Rect box{all.vertices[d.first].position, all.vertices[d.first].position};
            for (size_t k = d.first; k < d.first + d.count; ++k) {
                box.min = glm::min(box.min, all.vertices[k].position);
                box.max = glm::max(box.max, all.vertices[k].position);
            }
            if (!(box.max.x > target.min.x && box.min.x < target.max.x && box.max.y > target.min.y && box.min.y < target.max.y))
                continue;
            if (d.plain && d.plain->min.x <= target.min.x && d.plain->min.y <= target.min.y && d.plain->max.x >= target.max.x &&
                d.plain->max.y >= target.max.y) {
                m_tint = all.vertices[d.first].color;
                tintIndex = i;
            }
            break;
        }
    }

    // A plain quad under a later opaque one is drawn only where that one leaves it showing (a
    // page's full-screen dimmer under its panels): the picture is the same, with fewer pixels
    // shaded. The pieces meet the opaque quad along its own edges, so every pixel there is
    // still drawn by exactly one of the two.
    constexpr size_t kMostPieces = 16;
    std::vector<Rect> pieces;
    for (size_t i = 0; i < drawn.size(); ++i) {
        Drawn& d = drawn[i];
        if (!d.plain) {
            const size_t first = m_geometry.vertices.size();
            m_geometry.vertices.insert(m_geometry.vertices.end(), all.vertices.begin() + static_cast<std::ptrdiff_t>(d.first),
                                       all.vertices.begin() + static_cast<std::ptrdiff_t>(d.first + d.count));
            d.first = first;
            continue;
        }
        pieces.assign(1, *d.plain);
        for (size_t j = i + 1; j < drawn.size() && !pieces.empty() && pieces.size() <= kMostPieces; ++j)
            if (drawn[j].opaque) subtract(pieces, *drawn[j].plain);
        if (pieces.size() > kMostPieces) pieces.assign(1, *d.plain);
        const UiGeometry::Vertex corner = all.vertices[d.first];
        const size_t first = m_geometry.vertices.size();
        if (pieces.size() == 1 && pieces[0].min == d.plain->min && pieces[0].max == d.plain->max) {
            m_geometry.vertices.insert(m_geometry.vertices.end(), all.vertices.begin() + static_cast<std::ptrdiff_t>(d.first),
                                       all.vertices.begin() + static_cast<std::ptrdiff_t>(d.first + d.count));
        } else {
            for (const Rect& r : pieces) {
                const glm::vec2 pos[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
                const glm::vec2 uv[4] = {corner.uv, corner.uv, corner.uv, corner.uv};
                m_geometry.quad(pos, uv, corner.color);
            }
        }
        d.first = first;
        d.count = m_geometry.vertices.size() - first;
    }

    for (const Drawn& d : drawn) {
        const bool isTint = static_cast<size_t>(&d - drawn.data()) == tintIndex;
        Graphic* g = d.graphic;
        const size_t before = d.first, added = d.count;
        if (added == 0) continue;
        ++m_graphics;
        Texture* tex = g->mainTexture();
        Material* mat = g->drawMaterial();
        const std::optional<glm::vec2> white = g->whiteUv();
        auto setUv = [this](size_t from, size_t n, glm::vec2 uv) {
            for (size_t i = from; i < from + n; ++i) m_geometry.vertices[i].uv = uv;
        };
        if (!m_batches.empty() && !m_batches.back().tint && !isTint) {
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
        m_batches.push_back({tex, mat, before, added, white, isTint});
    }
}

} // namespace eng::ui
