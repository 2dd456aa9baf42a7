/*
 * Switches between three objects by the language stored in the player's profile. The choice is
 * made at once on enabling and again on each LanguageChange event, which is listened to just while
 * enabled.
 */
#include "ui/language/LanguageSwitchAuto.h"

#include "combat/battle/BattleTool.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "progression/profile/PlayerInfoManager.h"

ENG_REGISTER_COMPONENT(LanguageSwitchAuto, "LanguageSwitchAuto");

void LanguageSwitchAuto::ResetState(EventInfos&) {
    // The order has to match the numeric language values: 0 Chinese, 1 English, 2 Japanese.
    eng::Object* variants[] = {go_Chinese.get(), go_English.get(), go_Japanese.get()};
    for (eng::Object* v : variants)
        if (v) v->setActive(false);
    const int language = static_cast<int>(PlayerInfoManager::Instance().m_PlayerInfo.curLanguage);
    // A value outside 0 to 2, or an unset variant, leaves all three hidden.
    if (language >= 0 && language < 3 && variants[language]) variants[language]->setActive(true);
}

void LanguageSwitchAuto::onEnable() {
    EventInfos none;
    // Changes made while disabled were not heard, so the state is brought up to date here.
    ResetState(none);
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::LanguageChange,
                                                     EventCallBack(this, &LanguageSwitchAuto::ResetState));
}

void LanguageSwitchAuto::onDisable() {
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::LanguageChange,
                                                        EventCallBack(this, &LanguageSwitchAuto::ResetState));
}

void LanguageSwitchAuto::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    if (auto it = f.find("go_Chinese"); it != f.end()) go_Chinese = ctx.object(*it);
    if (auto it = f.find("go_English"); it != f.end()) go_English = ctx.object(*it);
    if (auto it = f.find("go_Japanese"); it != f.end()) go_Japanese = ctx.object(*it);
}
