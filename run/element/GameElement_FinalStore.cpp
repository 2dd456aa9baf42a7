/*
 * Turns a touch on the stand into a blur capture request whose result is dropped. The relay is
 * added and subscribed just when the object has none yet, so starting again on the same object
 * does not subscribe twice.
 */
#include "run/element/GameElement_FinalStore.h"

#include "combat/agent/ColliderObjectAgent.h"
#include "engine/object/Object.h"
#include "run/element/StorePages.h"

void GameElement_FinalStore::OnStart() {
    GameElementBase::OnStart();
    eng::Object* go = m_go.get();
    if (!go || go->getComponent<ColliderObjectAgent>()) return;
    auto* relay = go->addComponent<ColliderObjectAgent>();
    m_agent = relay;
    relay->RefreshAgent([this, relay] {
        relay->m_eventGroup.AddEvent(CColliderGameEvent::CollisionEnter,
                                     EventCallBack(this, &GameElement_FinalStore::OnAvatarEnter));
    });
}

void GameElement_FinalStore::OnAvatarEnter(EventInfos&) {
    if (StorePages* pages = StorePages::Instance()) pages->RequestBlurCapture([](std::shared_ptr<eng::Texture>) {});
}
