#include "run/interactive/InteractiveEffectItem.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "effects/framework/EffectBase.h"
#include "engine/physics/RigidBody.h"
#include "core/display/BattleDisplay.h"

void InteractiveEffectItem::OnStart() {
    SceneObject::OnStart();
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.AddEvent(BattleEventType::OnBattleRoomChange,
                                             EventCallBack(this, &InteractiveEffectItem::OnRoomChange));
}

void InteractiveEffectItem::OnRoomChange(EventInfos&) { curState = SceneObjectState::needRemove; }

void InteractiveEffectItem::OnDisable() {
    SceneObject::OnDisable();
    // Gone: off the bus too.
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.RemoveEvent(BattleEventType::OnBattleRoomChange,
                                                EventCallBack(this, &InteractiveEffectItem::OnRoomChange));
}

void InteractiveEffectItem::OnUpdate() {
    SceneObject::OnUpdate();
    if (static_cast<float>(currentFrame) < workDelay / BattleBase::battleSyetemFrameRate) return;
    if (curState == SceneObjectState::needRemove) return;
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (!player) return;
    glm::vec3 d = player->position() - position();
    float distance = glm::length(d);
    if (ifFlyToPlayer)
        if (eng::Object* go = m_go.get())
            if (auto* body = go->getComponent<eng::RigidBody>()) {
                // Standing on the player: no direction to fly in.
                glm::vec3 dir = distance > 0.f ? d / distance : glm::vec3(0.f);
                body->setVelocity(GlobalValuePropertyConfig::config().itemDropFlySpeed * dir);
            }
    if (distance <= getRange) {
        curState = SceneObjectState::needRemove;
        OnInteractive();
    }
}

void InteractiveEffectItem::OnInteractive() {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (player)
        for (auto& effect : effectList)
            if (effect) player->AddEffect(std::move(effect));
    if (!descInfo.empty() && player)
        if (BattleDisplay* hud = BattleDisplay::Instance())
            if (auto* agent = player->agent()) {
                eng::Object* anchor = agent->m_HpPivot.get();
                if (!anchor) anchor = agent->object();
                hud->AddTextInfo(anchor, descInfo, TextInfoType::commonTips, false, 0.6f);
            }
    if (OnInteractiveCallBack) OnInteractiveCallBack(runtimeInfo);
}
