/*
 * Makes follow-up behaviours from assets and interrupts an avatar into them. The two InterruptInto
 * overloads take the same steps and differ only in ownership: one moves the behaviour to the
 * carrier, the other passes a plain pointer.
 */
#include "effects/trigger/TriggerLink.h"

#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/runtime/BehaviorConfig.h"
#include "combat/avatar/Avatar.h"

std::unique_ptr<BattleBehavior> TriggerLink::MakeBehavior(const std::shared_ptr<BehaviorConfig>& config) {
    if (!config) return nullptr;
    return config->Instantiate<BattleBehavior>(0);
}

void TriggerLink::InterruptInto(Avatar* carrier, std::unique_ptr<BattleBehavior> behavior, float fadeTime) {
    if (!carrier || !behavior) return;
    EventInfos owner{carrier};
    // Initialised first, so the behaviour knows its owner before the carrier switches to it.
    behavior->OnBehaviorInitialize(owner);
    carrier->DoInterruptBehavior(std::move(behavior), glm::vec2(0.f), fadeTime);
}

void TriggerLink::InterruptInto(Avatar* carrier, BattleBehavior* behavior, float fadeTime) {
    if (!carrier || !behavior) return;
    EventInfos owner{carrier};
    behavior->OnBehaviorInitialize(owner);
    carrier->DoInterruptBehavior(behavior, glm::vec2(0.f), fadeTime);
}
