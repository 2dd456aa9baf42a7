/*
 * Turns a collision into a weapon reward event on the battle bus, with the component's own enabled
 * state as the latch.
 */
#include "run/room/RougeRoom_AttackModelReward.h"

#include "combat/battle/BattleManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Contact.h"
#include "engine/object/Template.h"
#include "progression/reward/RewardType.h"

ENG_REGISTER_COMPONENT(RougeRoom_AttackModelReward, "RougeRoom_AttackModelReward");

void RougeRoom_AttackModelReward::onCollisionEnter(const eng::Contact&) {
    if (!enabled()) return;
    eng::logInfo("RougeRoom_AttackModelReward");
    // The display reads the kind from the event; this element offers the weapons.
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.Dispatch(BattleEventType::OnRewardOpen, EventInfos{RewardType::weapon_reward});
    // Reached without a battle manager too, so a contact made then also uses up the element.
    setEnabled(false);
}
