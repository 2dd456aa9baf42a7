#pragma once
#include "combat/avatar/behaviorType.h"
#include "combat/battle/BattleTime.h"
#include "core/event/EventCallBack.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <string>

class SceneObject;

// A behaviour: one animation and a clock of battle frames. The avatar calls, in this order over
// its life: OnBehaviorInitialize (binding), then DoBehavior (start), the update once per avatar
// frame while current, and OnBehaviorEnd when another behaviour takes over.
class BehaviorBase : public BattleTime {
public:
    float totalTime = 1.f;
    std::string AnimationName;
    int behaviorID = 0;
    bool ifApplyRootMotion = false;
    ::behaviorType behaviorType = ::behaviorType::battleBehavior;
    // The owning avatar.
    eng::Ref<SceneObject> m_caster;

    // objs[0] is the owner (an Avatar*).
    virtual void OnBehaviorInitialize(EventInfos& objs) = 0;
    virtual void DoBehavior(float fadeTime) = 0;
    // One frame; the avatar ignores the answer.
    virtual bool OnBehaviorUpdate() = 0;
    virtual void DoDefaultLinkBehavior() = 0;
    virtual void OnBehaviorEnd() = 0;
};
