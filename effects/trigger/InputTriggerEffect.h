#pragma once
#include "core/input/InputInstruct.h"
#include "effects/framework/EffectBase.h"
#include "effects/trigger/InputTriggerEffectConfig.h"

#include <functional>
#include <memory>
#include <vector>

class BattleBehavior;
class BehaviorConfig;
class WeaponPrototype;

// A timed follow-up: once the carrier's input holds every listed instruct during the effect,
// the carrier links into the follow-up behaviour at bestTimePoint (or at once when that time has
// passed) and the effect ends. An effect that ends first links nothing.
class InputTriggerEffect : public EffectBase, public InputTriggerEffectSettings {
public:
    std::shared_ptr<BattleBehavior> nextBehavior;
    bool ifTriggered = false;

    void OnEffectStart(Avatar* carrier) override;
    bool OnEffectUpdate() override;

    void DoLinkBehavior();

private:
    std::shared_ptr<BattleBehavior> chooseBehavior(Avatar& carrier) const;
    bool inputHeld(Avatar& carrier) const;
};
