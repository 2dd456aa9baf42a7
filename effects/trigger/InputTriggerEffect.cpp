/*
 * Waits for a held input and then links the carrier into a follow-up behaviour. OnEffectStart
 * picks the follow-up, OnEffectUpdate first latches ifTriggered and later calls DoLinkBehavior,
 * and TriggerLink carries out the interrupt.
 */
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

// The asset's linkBehavior comes first, and nothing else is tried even if it makes no behaviour.
// Next comes the player's weapon link for attack_a or attack_b, then the carrier's bound
// behaviours, where the last match wins. Only the first instruct is used for choosing.
void InputTriggerEffect::chooseBehavior(Avatar& carrier) {
    if (linkBehavior) {
        m_ownNext = TriggerLink::MakeBehavior(linkBehavior);
        nextBehavior = m_ownNext.get();
        return;
    }
    if (inputInstruct.empty()) return;
    const InputInstruct first = inputInstruct.front();
    if (carrier.ifPlayer() && (first == InputInstruct::attack_a || first == InputInstruct::attack_b))
        if (auto prototype = CurrentWeapon::Prototype()) {
            auto& link = first == InputInstruct::attack_a ? prototype->playerAttackModel_linkA : prototype->playerAttackModel_linkB;
            if ((m_ownNext = TriggerLink::MakeBehavior(link))) {
                nextBehavior = m_ownNext.get();
                return;
            }
        }
    for (BattleBehavior* b : carrier.m_BaseBehaviorList)
        if (b && b->inlineBehaviorInstruct == first) nextBehavior = b;
}

// An empty list counts as held as long as the carrier has an AI.
bool InputTriggerEffect::inputHeld(Avatar& carrier) const {
    if (!carrier.m_ai) return false;
    for (InputInstruct i : inputInstruct)
        if (!carrier.m_ai->CheckInputInstruct(i)) return false;
    return true;
}

void InputTriggerEffect::OnEffectStart(Avatar* carrier) {
    EffectBase::OnEffectStart(carrier);
    ifTriggered = false;
    // Cleared because chooseBehavior may find nothing and would leave an earlier run's choice in
    // place.
    nextBehavior.reset();
    m_ownNext.reset();
    if (carrier) chooseBehavior(*carrier);
}

bool InputTriggerEffect::OnEffectUpdate() {
    Avatar* carrier = caster.get();
    if (!ifTriggered) {
        if (carrier && inputHeld(*carrier)) {
            eng::logInfo("InputTriggerEffect->ifTriggered");
            ifTriggered = true;
        }
        // The latching update never links, so a late input links on the next update.
        return EffectBase::OnEffectUpdate();
    }
    if (currentDuration() >= bestTimePoint) {
        DoLinkBehavior();
        return true;
    }
    return EffectBase::OnEffectUpdate();
}

void InputTriggerEffect::DoLinkBehavior() {
    Avatar* carrier = caster.get();
    // An owned follow-up is moved to the carrier; a bound one is only lent.
    if (m_ownNext && carrier) TriggerLink::InterruptInto(carrier, std::move(m_ownNext), linkFadeTime);
    else TriggerLink::InterruptInto(carrier, nextBehavior.get(), linkFadeTime);
}

