/*
 * Picks a font size from a list loaded from the template, by comparing each entry with the current
 * language on enabling. Entry order matters, as the search ends at the first match.
 */
#include "ui/language/LanguageAutoSize.h"

#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Text.h"

#include <cmath>

ENG_REGISTER_COMPONENT(LanguageAutoSize, "LanguageAutoSize");

// Only when enabled: a switch while shown leaves the size as it is.
void LanguageAutoSize::onEnable() {
    const LanguageConfig::LanguageType current = LanguageConfig::instance().CurLanguage();
    for (const LanguageAndSize& entry : languageSizeList) {
        if (entry.m_languageType != current) continue;
        // The size is rounded to a whole number, so 14.5 becomes 15.
        if (auto* text = object()->getComponent<eng::ui::Text>())
            text->setFontSize(static_cast<int>(std::lround(entry.textSize)));
        return;
    }
}

void LanguageAutoSize::load(const nlohmann::json& f, eng::TemplateContext&) {
    auto it = f.find("languageSizeList");
    // A missing or malformed list keeps the entries already there.
    if (it == f.end() || !it->is_array()) return;
    languageSizeList.clear();
    for (const auto& e : *it) {
        if (!e.is_object()) continue;
        // A field that is missing or of the wrong type keeps the struct's default.
        LanguageAndSize entry;
        if (auto l = e.find("m_languageType"); l != e.end() && l->is_number_integer())
            entry.m_languageType = static_cast<LanguageConfig::LanguageType>(l->get<int>());
        if (auto s = e.find("textSize"); s != e.end() && s->is_number()) entry.textSize = s->get<float>();
        languageSizeList.push_back(entry);
    }
}
