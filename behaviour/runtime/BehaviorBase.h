#pragma once
#include "behaviour/runtime/BehaviorConfig.h"
#include "behaviour/runtime/BehaviorProcessData.h"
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
class BehaviorBase : public BattleTime, public BehaviorSettings {
public:
    // Made without an asset, a behaviour names no animation.
    BehaviorBase() { AnimationName.clear(); }

    // The id given to the configuration's GetTargetInstance.
    int behaviorID = 0;
    ::behaviorType behaviorType = ::behaviorType::battleBehavior;
    BehaviorProcessData m_processData;
    // The owning avatar.
    eng::Ref<SceneObject> m_caster;

    // objs[0] is the owner (an Avatar*).
    virtual void OnBehaviorInitialize(EventInfos& objs) = 0;
    virtual void DoBehavior(float fadeTime) = 0;
    // One frame; the avatar ignores the answer.
    virtual bool OnBehaviorUpdate() = 0;
    virtual void ProcessBehaviorState(uint32_t stateMask) = 0;
    virtual void DoDefaultLinkBehavior() = 0;
    virtual void OnBehaviorEnd() = 0;

    // The behaviour's battle-time age divided by totalTime.
    float Current01Time() const { return currentDuration() / totalTime; }
};
