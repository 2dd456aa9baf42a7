#pragma once
#include "core/input/InputInstruct.h"
#include "effects/framework/EffectBase.h"
#include "effects/trigger/InputTriggerEffectConfig.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "engine/object/Ref.h"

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
    // The follow-up: this effect's own (m_ownNext, handed to the carrier on the link) or one the
    // carrier keeps bound.
    eng::Ref<BattleBehavior> nextBehavior;
    bool ifTriggered = false;

    void OnEffectStart(Avatar* carrier) override;
    bool OnEffectUpdate() override;

    void DoLinkBehavior();

private:
    std::unique_ptr<BattleBehavior> m_ownNext;
    // Sets nextBehavior (and m_ownNext for a made one).
    void chooseBehavior(Avatar& carrier);
    bool inputHeld(Avatar& carrier) const;
};
