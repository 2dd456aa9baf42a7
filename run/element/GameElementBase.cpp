#include "run/element/GameElementBase.h"

#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"

void GameElementBase::OnElementAwake(EventInfos&) {
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.AddEvent(BattleEventType::OnBattleRoomChange, EventCallBack(this, &GameElementBase::OnLeave));
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::AskEnterBattleMap,
                                                     EventCallBack(this, &GameElementBase::OnLeave));
}

void GameElementBase::OnLeave(EventInfos&) { curState = SceneObjectState::needRemove; }

void GameElementBase::OnDisable() {
    SceneObject::OnDisable();
    // Gone: off the buses too.
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.RemoveEvent(BattleEventType::OnBattleRoomChange, EventCallBack(this, &GameElementBase::OnLeave));
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::AskEnterBattleMap,
                                                        EventCallBack(this, &GameElementBase::OnLeave));
}

// An element on its way out stays on its way out: enabling or disabling it does not bring it back.
void GameElementBase::OnElementEnable(EventInfos&) {
    if (curState == SceneObjectState::needRemove) return;
    if (eng::Object* go = m_go.get()) go->setActive(true);
    curState = SceneObjectState::active;
}

void GameElementBase::OnElementDisable(EventInfos&) {
    if (curState == SceneObjectState::needRemove) return;
    if (eng::Object* go = m_go.get()) go->setActive(false);
    curState = SceneObjectState::disable;
}

void GameElementBase::OnElementDestroy(EventInfos&) {
    if (eng::Object* go = m_go.get()) go->setActive(false);
    curState = SceneObjectState::needRemove;
}
