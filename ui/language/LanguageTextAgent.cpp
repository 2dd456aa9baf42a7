#include "ui/language/LanguageTextAgent.h"

#include "combat/battle/BattleTool.h"
#include "core/language/LanguageConfig.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"

ENG_REGISTER_COMPONENT(LanguageTextAgent, "LanguageTextAgent");

void LanguageTextAgent::UpdateText() {
    // One text kind serves rich, legacy and 3D texts alike.
    if (auto* text = object()->getComponent<eng::ui::Text>()) text->setText(LanguageConfig::instance().GetText(textKey));
}

void LanguageTextAgent::OnLanguageChange(EventInfos&) { UpdateText(); }

void LanguageTextAgent::onEnable() {
    UpdateText();
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::LanguageChange,
                                                     EventCallBack(this, &LanguageTextAgent::OnLanguageChange));
}

void LanguageTextAgent::onDisable() {
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::LanguageChange,
                                                        EventCallBack(this, &LanguageTextAgent::OnLanguageChange));
}

void LanguageTextAgent::load(const nlohmann::json& f, eng::TemplateContext&) { eng::ui::UiFields::read(f, "textKey", textKey); }
