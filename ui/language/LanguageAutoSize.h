#pragma once
#include "core/language/LanguageConfig.h"
#include "engine/object/Component.h"

#include <vector>

// A font size per language, set on the text of its own object when it is enabled (the first
// entry of the current language wins; none leaves the size). A language switch while it stays
// enabled keeps the size until the next enabling. "LanguageAutoSize", field "languageSizeList": [{"m_languageType": 0, "textSize": 40}, ...].
class LanguageAutoSize : public eng::Component {
public:
    struct LanguageAndSize {
        LanguageConfig::LanguageType m_languageType = LanguageConfig::LanguageType::Chinese;
        float textSize = 14.f;
    };
    std::vector<LanguageAndSize> languageSizeList;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
};
