#include "run/element/GameElement_BattleEnter_Config.h"

#include "combat/agent/ColliderObjectAgent.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/battle/BattleTool.h"
#include "engine/object/Object.h"

ENG_REGISTER_CONFIG(GameElement_BattleEnter_Config, "GameElement_BattleEnter_Config");

void GameElement_BattleEnter_Config::OnGameElementAwake(eng::Object* go) {
    if (!go) return;
    auto* relay = go->getComponent<ColliderObjectAgent>();
    if (!relay) relay = go->addComponent<ColliderObjectAgent>();
    // Bound to the relay: the listener goes with the object, whatever becomes of the asset.
    relay->RefreshAgent([relay] {
        relay->m_eventGroup.AddEvent(CColliderGameEvent::CollisionEnter,
                                     EventCallBack::Bind(relay, "BattleEnter", &GameElement_BattleEnter_Config::OnAvatarEnter));
    });
}

void GameElement_BattleEnter_Config::OnAvatarEnter(EventInfos& objs) {
    // Only an avatar's agent that is there starts the game.
    auto* const* agent = GetInfo<KernoAgentSpace::KernoAvatarAgent*>(objs, 0);
    if (!agent || !*agent) return;
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
}
