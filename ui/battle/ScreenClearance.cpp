#include "ui/battle/ScreenClearance.h"

#include "engine/object/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace ScreenClearance {
namespace {

// Below this alpha a graphic counts as not drawn (a see-through touch area, a faded display).
constexpr float kSeenAlpha = 0.01f;

Box screenBoxOf(const eng::ui::RectTransform& rt, const eng::ui::RectTransform::Rect& local) {
    const glm::mat3 m = rt.localToScreen();
    Box b{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (const glm::vec2 c : {local.min, glm::vec2(local.min.x, local.max.y), local.max, glm::vec2(local.max.x, local.min.y)}) {
        const glm::vec2 p(m * glm::vec3(c, 1.f));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// The lines a text holds, placed in its rectangle as its alignment places them.
std::optional<Box> textBox(eng::ui::Text& text, const eng::ui::RectTransform& rt) {
    if (text.text().empty()) return std::nullopt;
    const eng::ui::RectTransform::Rect r = rt.rect();
    float w = text.preferredWidth();
    if (text.wrap()) w = std::min(w, r.size().x);
    const float h = text.preferredHeight();
    if (w <= 0.f || h <= 0.f) return std::nullopt;
    const int a = static_cast<int>(text.alignment());
    const int across = a % 3, down = a / 3;  // 0 left or upper, 1 centre or middle, 2 right or lower
    const float x = across == 0 ? r.min.x : across == 1 ? r.center().x - w * 0.5f : r.max.x - w;
    const float top = down == 0 ? r.max.y : down == 1 ? r.center().y + h * 0.5f : r.min.y + h;
    return screenBoxOf(rt, {{x, top - h}, {x + w, top}});
}

// The box one graphic draws, when it draws anything.
std::optional<Box> graphicBox(eng::ui::Graphic& g) {
    if (!g.enabled() || g.color.a * g.tint.a < kSeenAlpha) return std::nullopt;
    const eng::ui::RectTransform* rt = g.rectTransform();
    if (!rt) return std::nullopt;
    if (auto* text = dynamic_cast<eng::ui::Text*>(&g)) return textBox(*text, *rt);
    if (auto* image = dynamic_cast<eng::ui::Image*>(&g); image && image->type == eng::ui::Image::Type::Filled &&
                                                         image->fillAmount() <= 0.f)
        return std::nullopt;
    // Its rectangle's corners, laid out in one walk up the hierarchy.
    glm::vec2 c[4];
    rt->screenCorners(c);
    const Box b{glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3])), glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]))};
    if (b.area() <= 0.f) return std::nullopt;
    return b;
}

bool clearOfParts(const Box& b, const std::vector<Box>& parts) {
    return std::none_of(parts.begin(), parts.end(), [&](const Box& p) { return p.overlaps(b); });
}

bool insideWindow(const Box& b, glm::vec2 window) { return b.min.x >= -0.5f && b.min.y >= -0.5f && b.max.x <= window.x + 0.5f && b.max.y <= window.y + 0.5f; }

// The move along one axis that brings [lo, hi] inside [0, size] (the low edge first when it
// cannot fit).
float intoRange(float lo, float hi, float size) {
    if (lo < 0.f || hi - lo > size) return -lo;
    if (hi > size) return size - hi;
    return 0.f;
}

// Moves along one axis (0 across, 1 up and down) that stand the box against an edge of a part
// it would meet on the way: those toward the middle of the window first (the display keeps to
// its edges), nearest first each way.
std::vector<float> edgeMoves(const Box& b, const std::vector<Box>& parts, int axis, glm::vec2 window) {
    const int other = 1 - axis;
    std::vector<float> moves;
    for (const Box& p : parts) {
        if (!(b.min[other] < p.max[other] && p.min[other] < b.max[other])) continue;
        moves.push_back(p.min[axis] - b.max[axis]);
        moves.push_back(p.max[axis] - b.min[axis]);
    }
    const float inward = window[axis] * 0.5f - (b.min[axis] + b.max[axis]) * 0.5f;
    std::sort(moves.begin(), moves.end(), [inward](float x, float y) {
        const bool xIn = x * inward >= 0.f, yIn = y * inward >= 0.f;
        if (xIn != yIn) return xIn;
        return std::abs(x) < std::abs(y);
    });
    return moves;
}

} // namespace

std::optional<Box> DrawnBox(eng::Object* root) {
    if (!root || !root->activeInHierarchy()) return std::nullopt;
    std::optional<Box> box;
    root->visit(
        [&](eng::Object& o) {
            for (eng::ui::Graphic* g : o.getComponents<eng::ui::Graphic>())
                if (auto b = graphicBox(*g)) box = box ? box->united(*b) : *b;
            return true;
        },
        false);
    return box;
}

std::vector<Box> PartBoxes(eng::Object* root, const std::vector<const eng::Object*>& skip) {
    std::vector<Box> all;
    if (!root || !root->activeInHierarchy()) return all;
    root->visit(
        [&](eng::Object& o) {
            if (std::find(skip.begin(), skip.end(), &o) != skip.end()) return false;
            if (&o != root && o.getComponent<eng::ui::Canvas>()) return false;
            for (eng::ui::Graphic* g : o.getComponents<eng::ui::Graphic>())
                if (auto b = graphicBox(*g)) all.push_back(*b);
            return true;
        },
        false);
    // A fill inside its frame, a label inside its button: the outer box is enough.
    std::vector<Box> parts;
    for (size_t i = 0; i < all.size(); ++i) {
        bool inner = false;
        for (size_t j = 0; j < all.size() && !inner; ++j)
            inner = j != i && all[j].contains(all[i]) && (!all[i].contains(all[j]) || j < i);
        if (!inner) parts.push_back(all[i]);
    }
    return parts;
}

glm::vec2 ClearingMove(const Box& box, const std::vector<Box>& parts, glm::vec2 window) {
    const glm::vec2 in(intoRange(box.min.x, box.max.x, window.x), intoRange(box.min.y, box.max.y, window.y));
    const Box start = box.moved(in);
    auto fits = [&](const Box& b) { return insideWindow(b, window) && clearOfParts(b, parts); };
    if (clearOfParts(start, parts)) return in;
    for (int axis : {1, 0})
        for (float m : edgeMoves(start, parts, axis, window)) {
            glm::vec2 d(0.f);
            d[axis] = m;
            if (fits(start.moved(d))) return in + d;
        }
    // Both ways: the nearest pair of an up or down move and a move across.
    std::optional<glm::vec2> best;
    for (float dy : edgeMoves(start, parts, 1, window)) {
        const Box upOrDown = start.moved({0.f, dy});
        for (float dx : edgeMoves(upOrDown, parts, 0, window)) {
            const glm::vec2 d(dx, dy);
            if ((!best || std::abs(d.x) + std::abs(d.y) < std::abs(best->x) + std::abs(best->y)) && fits(start.moved(d))) best = d;
        }
    }
    return best ? in + *best : in;
}

float CoveredArea(const Box& box, const std::vector<Box>& parts, glm::vec2 window) {
    const Box screen{{0.f, 0.f}, window};
    const Box inside{glm::max(box.min, screen.min), glm::min(box.max, screen.max)};
    float covered = box.area() - (inside.min.x < inside.max.x && inside.min.y < inside.max.y ? inside.area() : 0.f);
    for (const Box& p : parts)
        if (p.overlaps(box)) covered += Box{glm::max(box.min, p.min), glm::min(box.max, p.max)}.area();
    return covered;
}

} // namespace ScreenClearance
