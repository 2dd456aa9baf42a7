#include "effects/trigger/InputTriggerEffect.h"

#include "behaviour/ai/AIBase.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "behaviour/runtime/BehaviorConfig.h"
#include "combat/avatar/Avatar.h"
#include "combat/weapon/CurrentWeapon.h"
#include "combat/weapon/WeaponPrototype.h"
#include "effects/trigger/TriggerLink.h"
#include "engine/app/Services.h"
#include "engine/base/Log.h"

std::shared_ptr<BattleBehavior> InputTriggerEffect::chooseBehavior(Avatar& carrier) const {
    if (linkBehavior) return TriggerLink::MakeBehavior(linkBehavior);
    if (inputInstruct.empty()) return nullptr;
    const InputInstruct first = inputInstruct.front();
    if (carrier.ifPlayer() && (first == InputInstruct::attack_a || first == InputInstruct::attack_b))
        if (auto prototype = CurrentWeapon::Prototype()) {
            auto& link = first == InputInstruct::attack_a ? prototype->playerAttackModel_linkA : prototype->playerAttackModel_linkB;
            if (auto made = TriggerLink::MakeBehavior(link)) return made;
        }
    std::shared_ptr<BattleBehavior> own;
    for (const auto& b : carrier.m_BaseBehaviorList)
        if (b && b->inlineBehaviorInstruct == first) own = b;
    return own;
}

bool InputTriggerEffect::inputHeld(Avatar& carrier) const {
    if (!carrier.m_ai) return false;
    for (InputInstruct i : inputInstruct)
        if (!carrier.m_ai->CheckInputInstruct(i)) return false;
    return true;
}

void InputTriggerEffect::OnEffectStart(Avatar* carrier) {
    EffectBase::OnEffectStart(carrier);
    ifTriggered = false;
    nextBehavior = carrier ? chooseBehavior(*carrier) : nullptr;
}

bool InputTriggerEffect::OnEffectUpdate() {
    Avatar* carrier = caster.get();
    if (!ifTriggered) {
        if (carrier && inputHeld(*carrier)) {
            eng::logInfo("InputTriggerEffect->ifTriggered");
            ifTriggered = true;
        }
        return EffectBase::OnEffectUpdate();
    }
    if (currentDuration() >= bestTimePoint) {
        DoLinkBehavior();
        return true;
    }
    return EffectBase::OnEffectUpdate();
}

void InputTriggerEffect::DoLinkBehavior() {
    TriggerLink::InterruptInto(caster.get(), nextBehavior, linkFadeTime);
}

