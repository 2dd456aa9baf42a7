/*
 * The chosen index is kept within the options and its text is put into the caption. Clicks and
 * setValue share one path that tells the listeners only about a real change, while load just
 * stores the index and leaves the caption to a later refresh.
 */
#include "engine/ui/Dropdown.h"

#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace eng::ui {

ENG_REGISTER_COMPONENT(Dropdown, "Dropdown");

int Dropdown::clampIndex(int index) const {
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValueWithoutNotify(int index) {
    m_value = clampIndex(index);
    refreshShownValue();
}

void Dropdown::setValue(int index) {
    const int next = clampIndex(index);
    // Compared after clamping: with three options and index 2 chosen, setValue(7) changes nothing
    // and tells nobody.
    if (next == m_value) return;
    m_value = next;
    refreshShownValue();
    // Looping over a copy lets a listener add or remove listeners. m_value is read for each call,
    // so if one listener sets another value, those after it get the newer index.
    const auto listeners = valueListeners;
    for (const auto& fn : listeners)
        if (fn) fn(m_value);
    onValueChanged.invoke();
}

std::string Dropdown::captionString() const {
    return options.empty() ? std::string() : options[static_cast<size_t>(clampIndex(m_value))];
}

void Dropdown::refreshShownValue() {
    m_value = clampIndex(m_value);
    if (Text* t = captionText.get()) t->setText(captionString());
}

void Dropdown::onPointerClick(PointerEvent&) {
    if (!interactable || options.empty()) return;
    // With three options, index 2 goes to (2 + 1) % 3 = 0.
    setValue((m_value + 1) % static_cast<int>(options.size()));
}

void Dropdown::load(const nlohmann::json& f, TemplateContext& ctx) {
    const Fields fields(f, ctx.name);
    fields.get("options", options);
    fields.get("interactable", interactable);
    if (auto it = f.find("captionText"); it != f.end()) captionText = ctx.component<Text>(*it);
    int v = m_value;
    fields.get("value", v);
    // The options must be read before this, because they set the range of the clamp.
    m_value = clampIndex(v);
    if (auto it = f.find("onValueChanged"); it != f.end()) onValueChanged.load(*it, ctx);
}

} // namespace eng::ui
