#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Ref.h"
#include "run/element/GameElementBase.h"

class ColliderObjectAgent;

// A stand that sells nothing yet: a touch takes a blurred capture and lets it go.
class GameElement_FinalStore : public GameElementBase {
public:
    eng::Ref<ColliderObjectAgent> m_agent;

    void OnStart() override;
    void OnAvatarEnter(EventInfos& objs);
};
