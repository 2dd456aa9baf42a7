#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

#include <functional>
#include <string>
#include <vector>

namespace eng::ui {

class Text;

// A choice among texts: the caption shows the chosen option; a click takes the next one
// (after the last, the first). setValue tells the listeners when the choice changes;
// setValueWithoutNotify does not. Template fields: "options" (list of texts), "value",
// "interactable", "captionText" ({"$ref": path of a text}), "onValueChanged" (bound calls).
class Dropdown : public Component, public PointerHandler {
public:
    std::vector<std::string> options;
    bool interactable = true;
    Ref<Text> captionText;
    UiEvent onValueChanged;
    // Listeners with the new index.
    std::vector<std::function<void(int)>> valueListeners;

    int value() const { return m_value; }
    // The index, brought into the options (0 without options).
    void setValue(int index);
    void setValueWithoutNotify(int index);
    // The chosen text, empty without options.
    std::string captionString() const;
    // Puts the caption right after the options changed.
    void refreshShownValue();

    bool handles(Kind k) const override { return k == Kind::Click; }
    void onPointerClick(PointerEvent& e) override;
    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    void awake() override { refreshShownValue(); }

private:
    int clampIndex(int index) const;
    int m_value = 0;
};

} // namespace eng::ui
