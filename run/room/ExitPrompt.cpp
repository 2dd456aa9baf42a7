/*
 * Shows a floating tip when the player's own avatar enters the trigger; other avatars and objects
 * are ignored.
 */
#include "run/room/ExitPrompt.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"
#include "core/display/BattleDisplay.h"
#include "core/language/LanguageConfig.h"
#include "engine/object/Template.h"
#include "engine/physics/Contact.h"
#include "engine/resource/Fields.h"

ENG_REGISTER_COMPONENT(ExitPrompt, "ExitPrompt");

void ExitPrompt::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("textKey", textKey);
    f.get("duration", duration);
    if (const nlohmann::json* v = f.find("anchor")) anchor = ctx.object(*v);
}

void ExitPrompt::onTriggerEnter(const eng::Contact& contact) {
    auto* agent = contact.object ? contact.object->getComponent<KernoAgentSpace::KernoAvatarAgent>() : nullptr;
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    // The player is tested for null before the comparison, so an agent without an avatar cannot
    // match a missing player.
    if (!agent || !player || agent->m_avatar() != player) return;
    // Without an anchor the text floats at the trigger's own object. With no battle display
    // nothing is shown.
    if (BattleDisplay* display = BattleDisplay::Instance())
        display->AddTextInfo(anchor ? anchor.get() : object(), LanguageConfig::instance().GetText(textKey),
                             TextInfoType::commonTips, false, duration);
}
