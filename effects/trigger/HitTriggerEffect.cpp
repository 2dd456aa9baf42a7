/*
 * Applies configured effects to an attacker and to the carrier whenever the carrier is hit.
 * OnEffectStart subscribes HitProcess to the carrier's event group, and OnEffectEnd unsubscribes
 * it, finding the carrier through caster. Each hit makes fresh instances from the shared assets.
 */
#include "effects/trigger/HitTriggerEffect.h"

#include "combat/avatar/Avatar.h"
#include "effects/framework/EffectBaseConfig.h"

void HitTriggerEffect::OnEffectStart(Avatar* carrier) {
    EffectBase::OnEffectStart(carrier);
    if (carrier)
        carrier->m_eventGroup.AddEvent(AvatarBattleEventType::avatarBeHitted, EventCallBack(this, &HitTriggerEffect::HitProcess));
}

void HitTriggerEffect::OnEffectEnd() {
    // Built from the same object and method as in OnEffectStart, so it names that registration.
    if (Avatar* carrier = caster.get())
        carrier->m_eventGroup.RemoveEvent(AvatarBattleEventType::avatarBeHitted,
                                          EventCallBack(this, &HitTriggerEffect::HitProcess));
    EffectBase::OnEffectEnd();
}

void HitTriggerEffect::HitProcess(EventInfos& infos) {
    Avatar* carrier = caster.get();
    if (!carrier) return;
    auto* attackerInfo = GetInfo<Avatar*>(infos, 0);
    eng::Ref<Avatar> attacker(attackerInfo ? *attackerInfo : nullptr);
    // A hit without an attacker skips only effToTarget; effToSelf is still applied below.
    if (Avatar* a = attacker.get())
        for (const auto& asset : effToTarget) {
            auto effect = asset ? asset->GetEffectInstance() : nullptr;
            if (!effect) continue;
            // Process data must exist before EffectCaster is written into it.
            effect->IniteProcessData(carrier);
            effect->m_processData->TryAddData(EffectProcessData::EffectCaster, carrier, true);
            a->AddEffect(std::move(effect));
        }
    for (const auto& asset : effToSelf) {
        auto effect = asset ? asset->GetEffectInstance() : nullptr;
        if (!effect) continue;
        effect->IniteProcessData(carrier);
        carrier->AddEffect(std::move(effect));
    }
}
