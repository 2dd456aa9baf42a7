/*
 * Computes rectangles and screen matrices on demand from anchors, pivot and offsets. Nothing is
 * cached here: queries climb the parents through parentFrame(), so a changed field shows at the
 * next call. layoutIn() holds the arithmetic that rect(), localPosition() and localMatrix() share,
 * and localToScreen() chains the matrices up to the screen. The setters work backwards to
 * sizeDelta and anchoredPosition from the current anchors and pivot, so those have to be set
 * first.
 */
#include "engine/ui/RectTransform.h"

#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/resource/Fields.h"

#include <cmath>

namespace eng::ui {

ENG_REGISTER_COMPONENT(RectTransform, "RectTransform");

RectTransform* RectTransform::of(const Object* o) { return o ? o->getComponent<RectTransform>() : nullptr; }

void RectTransform::setOffsets(glm::vec2 min, glm::vec2 max) {
    // The inverse of offsetMin() and offsetMax(): (10, 10) and (110, 60) with a centred pivot give
    // size (100, 50) and position (60, 35).
    sizeDelta = max - min;
    anchoredPosition = min + sizeDelta * pivot;
}

void RectTransform::stretch() {
    anchorMin = glm::vec2(0.f);
    anchorMax = glm::vec2(1.f);
    setOffsets(glm::vec2(0.f), glm::vec2(0.f));
}

void RectTransform::layoutIn(const Rect& parent, Rect& own, glm::vec2& pivotPos) const {
    const glm::vec2 aMin = parent.min + anchorMin * parent.size();
    const glm::vec2 aMax = parent.min + anchorMax * parent.size();
    const glm::vec2 size = (aMax - aMin) + sizeDelta;
    pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
    own.min = -pivot * size;
    own.max = (glm::vec2(1.f) - pivot) * size;
}

glm::mat3 RectTransform::localMatrix() const {
    // Canvas roots are placed by their canvas.
    const Transform& t = transform();
    const glm::vec3 e = t.localEulerAngles();
    const float r = glm::radians(e.z);
    const float c = std::cos(r), s = std::sin(r);
    const glm::vec3 sc = t.localScale();
    Rect own;
    glm::vec2 p;
    layoutInParent(own, p);
    // translate * rotate * scale (column major).
    return glm::mat3(glm::vec3(c * sc.x, s * sc.x, 0.f), glm::vec3(-s * sc.y, c * sc.y, 0.f), glm::vec3(p, 1.f));
}

void RectTransform::layoutInParent(Rect& own, glm::vec2& pivotPos) const {
    Rect pr;
    glm::mat3 unused;
    parentFrame(pr, unused);
    layoutIn(pr, own, pivotPos);
}

void RectTransform::parentFrame(Rect& r, glm::mat3& toScreen) const {
    Object* parent = object() ? object()->parent() : nullptr;
    // A root canvas is laid out against the screen even when its object has a parent with a
    // rectangle.
    if (Canvas* c = object() ? object()->getComponent<Canvas>() : nullptr; c && c->isRoot()) parent = nullptr;
    if (RectTransform* prt = RectTransform::of(parent)) {
        r = prt->rect();
        toScreen = prt->localToScreen();
        return;
    }
    // The screen in canvas units of the nearest canvas (this one for a root).
    const Canvas* canvas = object() ? object()->getComponentInParent<Canvas>() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    // A 1920 x 1080 screen at scale 2 becomes -480 to 480 by -270 to 270, with its origin at the
    // screen's centre, pixel (960, 540).
    const glm::vec2 screen = Screen::size() / scale;
    r.min = -screen * 0.5f;
    r.max = screen * 0.5f;
    toScreen = glm::mat3(glm::vec3(scale, 0, 0), glm::vec3(0, scale, 0), glm::vec3(Screen::size() * 0.5f, 1.f));
}

RectTransform::Rect RectTransform::rect() const {
    Rect own;
    glm::vec2 p;
    layoutInParent(own, p);
    return own;
}

void RectTransform::setSize(glm::vec2 s) {
    Rect pr;
    glm::mat3 unused;
    parentFrame(pr, unused);
    // Solves layoutIn() for sizeDelta: a width of 300 in a parent 800 wide with anchors 0 and 1
    // needs -500.
    sizeDelta = s - (anchorMax - anchorMin) * pr.size();
}

void RectTransform::setWidth(float w) { setSize({w, size().y}); }

glm::vec2 RectTransform::localPosition() const {
    Rect own;
    glm::vec2 p;
    layoutInParent(own, p);
    return p;
}

// anchoredPosition enters the pivot's place unscaled, so adding the difference lands exactly on p.
void RectTransform::setLocalPosition(glm::vec2 p) { anchoredPosition += p - localPosition(); }

glm::mat3 RectTransform::localToScreen() const {
    Rect pr;
    glm::mat3 parent;
    parentFrame(pr, parent);
    return parent * localMatrix();
}

glm::vec2 RectTransform::position() const { return glm::vec2(localToScreen() * glm::vec3(0, 0, 1)); }

void RectTransform::setPosition(glm::vec2 screen) {
    Rect pr;
    glm::mat3 parent;
    parentFrame(pr, parent);
    // A parent flattened by a zero scale has no inverse, so the position stays unchanged.
    if (std::abs(glm::determinant(parent)) < 1e-12f) return;
    setLocalPosition(glm::vec2(glm::inverse(parent) * glm::vec3(screen, 1.f)));
}

bool RectTransform::screenToLocal(glm::vec2 screen, glm::vec2& local) const {
    const glm::mat3 m = localToScreen();
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;
    local = glm::vec2(glm::inverse(m) * glm::vec3(screen, 1.f));
    return true;
}

bool RectTransform::containsScreenPoint(glm::vec2 screen) const {
    // Testing in own space makes rotated and scaled rectangles work with a plain range check;
    // points on the border count as inside.
    glm::vec2 local;
    return screenToLocal(screen, local) && rect().contains(local);
}

void RectTransform::screenCorners(glm::vec2 out[4]) const {
    const glm::mat3 m = localToScreen();
    const Rect r = rect();
    out[0] = glm::vec2(m * glm::vec3(r.min.x, r.min.y, 1));
    out[1] = glm::vec2(m * glm::vec3(r.min.x, r.max.y, 1));
    out[2] = glm::vec2(m * glm::vec3(r.max.x, r.max.y, 1));
    out[3] = glm::vec2(m * glm::vec3(r.max.x, r.min.y, 1));
}

void RectTransform::load(const nlohmann::json& f, TemplateContext& ctx) {
    const Fields fields(f, ctx.name);
    fields.get("anchorMin", anchorMin);
    fields.get("anchorMax", anchorMax);
    fields.get("pivot", pivot);
    fields.get("anchoredPosition", anchoredPosition);
    fields.get("sizeDelta", sizeDelta);
    // Comes after pivot, position and size because the current offsets derive from them; when just
    // one is given, the opposite edges stay where those fields put them.
    if (f.contains("offsetMin") || f.contains("offsetMax")) {
        glm::vec2 mn = offsetMin(), mx = offsetMax();
        fields.get("offsetMin", mn);
        fields.get("offsetMax", mx);
        setOffsets(mn, mx);
    }
    bool fill = false;
    fields.get("stretch", fill);
    // Applied last, so it overrides the anchors, position and size read above; the pivot is kept.
    if (fill) stretch();
}

} // namespace eng::ui
