/*
 * A shared list of enabled canvases is kept by onEnable, onDisable and the destructor; drawOrder
 * filters and sorts a copy of it for drawing and hit tests. Scale and sorting order are not stored
 * but worked out on each call by walking up to the enclosing canvas, so a change in an outer
 * canvas reaches the inner ones at once.
 */
#include "engine/ui/Canvas.h"

#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

ENG_REGISTER_COMPONENT(Canvas, "Canvas");

namespace {
std::vector<Canvas*>& canvasRegistry() {
    // Built on first use, so it does not depend on the order in which static objects start. It
    // holds bare pointers, which is why the destructor has to unregister as well.
    static std::vector<Canvas*> list;
    return list;
}
void unregister(Canvas* c) {
    auto& r = canvasRegistry();
    r.erase(std::remove(r.begin(), r.end(), c), r.end());
}
} // namespace

float Canvas::scaleFactor() const {
    if (!isRoot()) {
        const Object* p = object()->parent();
        // A nested canvas takes the outer scale; its own scaler fields have no effect.
        if (const Canvas* parent = p ? p->getComponentInParent<Canvas>() : nullptr) return parent->scaleFactor();
    }
    if (!scaleWithScreenSize || referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    const glm::vec2 screen = Screen::size();
    if (screen.x <= 0.f || screen.y <= 0.f) return 1.f;
    const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // Blending the logarithms makes doubling and halving cancel out: twice the reference width and
    // half its height give 1 and -1, so at m = 0.5 the factor is 2^0 = 1, where a plain average
    // would give 1.25.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * m);
}

bool Canvas::isRoot() const {
    const Object* p = object() ? object()->parent() : nullptr;
    return !p || !p->getComponentInParent<Canvas>();
}

int Canvas::effectiveSortingOrder() const {
    if (overrideSorting || isRoot()) return sortingOrder;
    const Canvas* parent = object()->parent()->getComponentInParent<Canvas>();
    return parent ? parent->effectiveSortingOrder() : sortingOrder;
}

std::vector<Canvas*> Canvas::drawOrder() {
    std::vector<Canvas*> list;
    for (Canvas* c : canvasRegistry())
        if (c->isActiveAndEnabled()) list.push_back(c);
    // The sort has to be stable, since equal orders must keep the order of enabling.
    std::stable_sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
        return a->effectiveSortingOrder() < b->effectiveSortingOrder();
    });
    return list;
}

void Canvas::collectGraphics(std::vector<Graphic*>& out) const {
    const Object* self = object();
    object()->visit(
        [&](Object& o) {
            // The canvas's own object must pass this test, or the walk would end before it began.
            if (&o != self && o.getComponent<Canvas>()) return false;
            for (Graphic* g : o.getComponents<Graphic>())
                if (g->enabled()) out.push_back(g);
            return true;
        },
        false);
}

// This is the live list: enabling or disabling a canvas while looping over it changes it.
const std::vector<Canvas*>& Canvas::enabledCanvases() { return canvasRegistry(); }

void Canvas::awake() {
    RectTransform* rt = object()->getComponent<RectTransform>();
    if (!rt) rt = object()->addComponent<RectTransform>();
    // Only a root is made to fill its surroundings; a nested canvas keeps the rectangle it was
    // given.
    if (isRoot()) {
        rt->pivot = glm::vec2(0.5f);
        rt->stretch();
    }
}

void Canvas::onEnable() {
    // Removing first rules out a double entry and puts the canvas last among equals.
    unregister(this);
    canvasRegistry().push_back(this);
}

void Canvas::onDisable() { unregister(this); }

Canvas::~Canvas() { unregister(this); }

void Canvas::load(const nlohmann::json& f, TemplateContext& ctx) {
    const Fields fields(f, ctx.name);
    fields.get("sortingOrder", sortingOrder);
    fields.get("overrideSorting", overrideSorting);
    fields.get("scaleWithScreenSize", scaleWithScreenSize);
    fields.get("referenceResolution", referenceResolution);
    fields.get("matchWidthOrHeight", matchWidthOrHeight);
}

} // namespace eng::ui
