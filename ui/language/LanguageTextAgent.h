#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Component.h"

#include <string>

// Fills the text on its own object from a language text id, and again on every language
// change while enabled ("LanguageTextAgent", field "textKey").
class LanguageTextAgent : public eng::Component {
public:
    std::string textKey;
    void UpdateText();
    void OnLanguageChange(EventInfos& infos);
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
};
