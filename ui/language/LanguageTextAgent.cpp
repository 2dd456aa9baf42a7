/*
 * Looks up textKey in the language table and writes the result to the text on its own object.
 * Enabling does this once and then subscribes to LanguageChange, whose handler repeats it;
 * disabling unsubscribes.
 */
#include "ui/language/LanguageTextAgent.h"

#include "combat/battle/BattleTool.h"
#include "core/event/GameEventType.h"
#include "core/language/LanguageConfig.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/ConfigAsset.h"
#include "engine/ui/Text.h"

ENG_REGISTER_COMPONENT(LanguageTextAgent, "LanguageTextAgent");

void LanguageTextAgent::UpdateText() {
    if (auto* text = object()->getComponent<eng::ui::Text>()) text->setText(LanguageConfig::instance().GetText(textKey));
}

void LanguageTextAgent::OnLanguageChange(EventInfos&) { UpdateText(); }

void LanguageTextAgent::onEnable() {
    // Refreshed directly because a language change while disabled does not reach this component.
    UpdateText();
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::LanguageChange,
                                                     EventCallBack(this, &LanguageTextAgent::OnLanguageChange));
}

void LanguageTextAgent::onDisable() {
    // Names the same object and method as the AddEvent call, so the two have to be changed
    // together.
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::LanguageChange,
                                                        EventCallBack(this, &LanguageTextAgent::OnLanguageChange));
}

void LanguageTextAgent::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("textKey", textKey);
}
