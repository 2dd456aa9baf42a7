#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Component.h"

#include <string>

// Fills the text on its own object from the language table and follows language changes
// (template type "LanguageTextAgent", field "textKey": a language text id).
class LanguageTextAgent : public eng::Component {
public:
    std::string textKey;

    // The text on this object := GetText(textKey).
    void UpdateText();
    void OnLanguageChange(EventInfos& infos);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
};
