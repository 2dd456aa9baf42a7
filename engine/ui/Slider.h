#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

#include <functional>
#include <vector>

namespace eng::ui {

class RectTransform;

// A value between a minimum and a maximum, shown by a fill rectangle growing from the left
// and an optional handle; pressing or dragging on it sets the value from the pointer's place.
// setValue tells the listeners when the value changes; setValueWithoutNotify does not.
// Template fields: "minValue", "maxValue", "value", "wholeNumbers", "interactable",
// "fillRect" and "handleRect" ({"$ref": path}), "onValueChanged" (bound calls).
class Slider : public Component, public PointerHandler {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent onValueChanged;
    // Listeners with the new value.
    std::vector<std::function<void(float)>> valueListeners;

    float value() const { return m_value; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // The value as 0..1 of the range.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    bool handles(Kind k) const override { return k == Kind::Down || k == Kind::Drag; }
    void onPointerDown(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    void awake() override;

private:
    float clampValue(float v) const;
    void fromPointer(const PointerEvent& e);
    void updateVisuals();
    float m_value = 0.f;
    Ref<Object> m_fillObject, m_handleObject;  // from the template, resolved when created
};

} // namespace eng::ui
