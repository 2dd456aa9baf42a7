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

namespace {
// Translate * rotate (about z) * scale of a laid-out rectangle (column major).
glm::mat3 placement(const Transform& t, glm::vec2 pivotPos) {
    const glm::vec3 e = t.localEulerAngles();
    const float r = glm::radians(e.z);
    const float c = std::cos(r), s = std::sin(r);
    const glm::vec3 sc = t.localScale();
    return glm::mat3(glm::vec3(c * sc.x, s * sc.x, 0.f), glm::vec3(-s * sc.y, c * sc.y, 0.f), glm::vec3(pivotPos, 1.f));
}

// Not rotated: the common case skips the angles.
bool unrotated(const Transform& t) { return t.localRotation() == glm::quat(1.f, 0.f, 0.f, 0.f); }

glm::mat3 placementOf(const Transform& t, glm::vec2 pivotPos) {
    if (!unrotated(t)) return placement(t, pivotPos);
    const glm::vec3 sc = t.localScale();
    return glm::mat3(glm::vec3(sc.x, 0.f, 0.f), glm::vec3(0.f, sc.y, 0.f), glm::vec3(pivotPos, 1.f));
}
} // namespace

glm::mat3 RectTransform::localMatrix() const {
    Rect own;
    glm::vec2 p;
    layoutInParent(own, p);
    return placementOf(transform(), p);
}

void RectTransform::layoutInParent(Rect& own, glm::vec2& pivotPos) const {
    Rect pr;
    glm::mat3 unused;
    parentFrame(pr, unused);
    layoutIn(pr, own, pivotPos);
}

const RectTransform* RectTransform::laidOutParent() const {
    const Object* o = object();
    if (!o) return nullptr;
    // Canvas roots are placed by their canvas.
    if (const Canvas* c = o->getComponent<Canvas>(); c && c->isRoot()) return nullptr;
    return RectTransform::of(o->parent());
}

void RectTransform::screenFrame(Rect& r, glm::mat3& toScreen) const {
    // The screen in canvas units of the nearest canvas (this one for a root).
    const Canvas* canvas = object() ? object()->getComponentInParent<Canvas>() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    const glm::vec2 screen = Screen::size();
    r.min = -screen / scale * 0.5f;
    r.max = screen / scale * 0.5f;
    toScreen = glm::mat3(glm::vec3(scale, 0, 0), glm::vec3(0, scale, 0), glm::vec3(screen * 0.5f, 1.f));
}

void RectTransform::frame(Rect& own, glm::mat3& toScreen) const {
    // Up to the first rectangle without a laid-out parent, then down again once.
    const RectTransform* chain[32];
    int n = 0;
    const RectTransform* top = this;
    chain[n++] = this;
    while (const RectTransform* p = top->laidOutParent()) {
        top = p;
        if (n < 32) chain[n++] = p;
        else break;
    }
    Rect parentRect;
    glm::mat3 parentToScreen;
    chain[n - 1]->screenFrame(parentRect, parentToScreen);
    for (int i = n - 1; i >= 0; --i) {
        glm::vec2 pivotPos;
        chain[i]->layoutIn(parentRect, own, pivotPos);
        toScreen = parentToScreen * placementOf(chain[i]->transform(), pivotPos);
        parentRect = own;
        parentToScreen = toScreen;
    }
}

void RectTransform::parentFrame(Rect& r, glm::mat3& toScreen) const {
    if (const RectTransform* prt = laidOutParent()) {
        prt->frame(r, toScreen);
        return;
    }
    screenFrame(r, toScreen);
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
    sizeDelta = s - (anchorMax - anchorMin) * pr.size();
}

void RectTransform::setWidth(float w) { setSize({w, size().y}); }

glm::vec2 RectTransform::localPosition() const {
    Rect own;
    glm::vec2 p;
    layoutInParent(own, p);
    return p;
}

void RectTransform::setLocalPosition(glm::vec2 p) { anchoredPosition += p - localPosition(); }

glm::mat3 RectTransform::localToScreen() const {
    Rect own;
    glm::mat3 m;
    frame(own, m);
    return m;
}

glm::vec2 RectTransform::position() const { return glm::vec2(localToScreen() * glm::vec3(0, 0, 1)); }

void RectTransform::setPosition(glm::vec2 screen) {
    Rect pr;
    glm::mat3 parent;
    parentFrame(pr, parent);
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
    Rect r;
    glm::mat3 m;
    frame(r, m);
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;
    return r.contains(glm::vec2(glm::inverse(m) * glm::vec3(screen, 1.f)));
}

void RectTransform::screenCorners(glm::vec2 out[4]) const {
    Rect r;
    glm::mat3 m;
    frame(r, m);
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
    if (f.contains("offsetMin") || f.contains("offsetMax")) {
        glm::vec2 mn = offsetMin(), mx = offsetMax();
        fields.get("offsetMin", mn);
        fields.get("offsetMax", mx);
        setOffsets(mn, mx);
    }
    bool fill = false;
    fields.get("stretch", fill);
    if (fill) stretch();
}

} // namespace eng::ui
