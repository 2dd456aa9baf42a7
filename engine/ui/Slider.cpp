/*
 * Keeps a number inside a range and mirrors it in the horizontal anchors of a fill and a handle
 * rectangle. Pointer presses and drags become a 0..1 fraction, which goes through setValue like a
 * change made in code, so listeners hear of both. load stores the value without touching the
 * visuals; awake then places them.
 */
#include "engine/ui/Slider.h"

#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

ENG_REGISTER_COMPONENT(Slider, "Slider");

float Slider::clampValue(float v) const {
    if (!std::isfinite(v)) v = minValue;
    // The limits are sorted because std::clamp needs lo <= hi, and minValue may be the larger one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::setValueWithoutNotify(float v) {
    m_value = clampValue(v);
    updateVisuals();
}

void Slider::setValue(float v) {
    const float next = clampValue(v);
    if (next == m_value) return;
    m_value = next;
    updateVisuals();
    // Iterates over a copy, so a listener may add or remove listeners while being called.
    const auto listeners = valueListeners;
    for (const auto& fn : listeners)
        if (fn) fn(m_value);
    onValueChanged.invoke();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.f;
    // Works for a reversed range too: minValue 10, maxValue 0 and value 7.5 give -2.5 / -10 =
    // 0.25.
    return std::clamp((m_value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.f, 1.f)); }

void Slider::updateVisuals() {
    if (!fillRect && m_fillObject) fillRect = RectTransform::of(m_fillObject.get());
    if (!handleRect && m_handleObject) handleRect = RectTransform::of(m_handleObject.get());
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin.x = 0.f;
        f->anchorMax.x = t;
    }
    if (RectTransform* h = handleRect.get()) {
        h->anchorMin.x = t;
        h->anchorMax.x = t;
    }
}

void Slider::fromPointer(const PointerEvent& e) {
    RectTransform* rt = RectTransform::of(object());
    if (!interactable || !rt) return;
    glm::vec2 local;
    if (!rt->screenToLocal(e.position, local)) return;
    const RectTransform::Rect r = rt->rect();
    if (r.size().x <= 0.f) return;
    // With r.min.x -100 and a width of 200, local.x 50 gives 0.75; a drag past either edge is
    // clamped to that end.
    setNormalizedValue((local.x - r.min.x) / r.size().x);
}

void Slider::awake() { updateVisuals(); }

void Slider::onPointerDown(PointerEvent& e) { fromPointer(e); }
void Slider::onDrag(PointerEvent& e) { fromPointer(e); }

void Slider::load(const nlohmann::json& f, TemplateContext& ctx) {
    const Fields fields(f, ctx.name);
    fields.get("minValue", minValue);
    fields.get("maxValue", maxValue);
    fields.get("wholeNumbers", wholeNumbers);
    fields.get("interactable", interactable);
    if (auto it = f.find("fillRect"); it != f.end()) m_fillObject = ctx.object(*it);
    if (auto it = f.find("handleRect"); it != f.end()) m_handleObject = ctx.object(*it);
    // Read after the range and wholeNumbers, since clampValue depends on them.
    float v = m_value;
    fields.get("value", v);
    m_value = clampValue(v);
    if (auto it = f.find("onValueChanged"); it != f.end()) onValueChanged.load(*it, ctx);
}

} // namespace eng::ui
