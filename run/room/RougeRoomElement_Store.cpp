/*
 * While both flags are set, each update compares the player's distance with storeRange and asks
 * the battle manager to take the prompt down once it is exceeded.
 */
#include "run/room/RougeRoomElement_Store.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

ENG_REGISTER_COMPONENT(RougeRoomElement_Store, "RougeRoomElement_Store");

void RougeRoomElement_Store::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    RougeRoomElement::load(fields, ctx);
    eng::Fields f(fields, ctx.name);
    f.get("storeRange", storeRange);
}

void RougeRoomElement_Store::update() {
    if (!ifEnable || !state_Interactive) return;
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    BattleManager* manager = BattleManager::instance.get();
    if (!player || !manager) return;
    // At exactly storeRange the prompt stays, and height counts in the distance. A successful
    // withdrawal clears the flag and ends the checks; a refused one is tried again next update.
    if (glm::distance(player->position(), transform().position()) > storeRange)
        state_Interactive = !manager->DisableInteractiveInterface(Action(this, &RougeRoomElement_Store::ConfirmFunc));
}
