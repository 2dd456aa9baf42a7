/*
 * Turns a configured avatar event into effects on the carrier and on the event's other party, and
 * optionally into a new behaviour for the carrier. OnEffectStart picks the bus, adds the handlers
 * and gathers the IDs of the assets it may start. HitProcess filters each event and starts the
 * effects, while RemoveEffectsProcess uses those IDs to end them when the removal event arrives.
 * OnEffectEnd takes the handlers off the same bus.
 */
#include "effects/trigger/AvatarEventTriggerEffect.h"

#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "effects/value/ConditionConfig.h"
#include "core/config/ValueConfig.h"
#include "effects/buff/BuffBar.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/trigger/TriggerLink.h"
#include "effects/value/ValueCalculator.h"

#include <algorithm>

namespace {
// Null both when the list holds no avatar at that place and when the avatar stored there is null,
// so callers need one test.
Avatar* avatarAt(const EventInfos& infos, size_t i) {
    auto* a = GetInfo<Avatar*>(infos, i);
    return a ? *a : nullptr;
}
const AvatarProperty* propertyOf(Avatar* a) { return a ? a->m_property.get() : nullptr; }
} // namespace

// Null only when the carrier's own bus is wanted and there is no carrier; the global bus needs
// none.
IEventGroup<AvatarBattleEventType>* AvatarEventTriggerEffect::bus(Avatar* carrier) const {
    if (m_onGlobalBus) return &BattleTool::Instance().m_IEventGroup;
    return carrier ? &carrier->m_eventGroup : nullptr;
}

void AvatarEventTriggerEffect::OnEffectStart(Avatar* carrier) {
    EffectBase::OnEffectStart(carrier);
    // Set before the first bus() call, which depends on it, and kept so that OnEffectEnd goes back
    // to the same bus.
    m_onGlobalBus = ifGloableEvent;
    if (auto* events = bus(carrier)) {
        events->AddEvent(eventType, EventCallBack(this, &AvatarEventTriggerEffect::HitProcess));
        if (eventTypeRemove != AvatarBattleEventType::none)
            events->AddEvent(eventTypeRemove, EventCallBack(this, &AvatarEventTriggerEffect::RemoveEffectsProcess));
    }
    lastTriggerFrame = 0;
    effectIDList.clear();
    // Each asset ID is kept once, even when the same asset stands in both lists or twice in one.
    for (const auto* list : {&effToSelf, &effToTarget})
        for (const auto& asset : *list)
            if (asset && std::find(effectIDList.begin(), effectIDList.end(), asset->InstanceID()) == effectIDList.end())
                effectIDList.push_back(asset->InstanceID());
    BuffBar::Add(this);
}

bool AvatarEventTriggerEffect::OnEffectUpdate() {
    BuffBar::Update(this, currentFrame, lastTriggerFrame, triggerInterval, GetLevelTips());
    return EffectBase::OnEffectUpdate();
}

void AvatarEventTriggerEffect::OnEffectEnd() {
    // Done before the base class ends the effect, while the caster is still the one it ran with.
    if (auto* events = bus(caster.get())) {
        events->RemoveEvent(eventType, EventCallBack(this, &AvatarEventTriggerEffect::HitProcess));
        if (eventTypeRemove != AvatarBattleEventType::none)
            events->RemoveEvent(eventTypeRemove, EventCallBack(this, &AvatarEventTriggerEffect::RemoveEffectsProcess));
    }
    BuffBar::Remove(this);
    EffectBase::OnEffectEnd();
}

void AvatarEventTriggerEffect::HitProcess(EventInfos& infos) {
    if (BattleBase::battleSyetemFrameRate * static_cast<float>(currentFrame - lastTriggerFrame) < triggerInterval) return;
    // A party that is not an avatar (a magic ball's hit names none) counts as absent.
    Avatar* source = avatarAt(infos, 0);
    Avatar* other = avatarAt(infos, 1);
    // An event with fewer than two entries skips both the condition and the chance and goes
    // straight on to trigger.
    if (infos.size() >= 2) {
        if (triggerCondition && !triggerCondition->IfSatisfyTheCondition(propertyOf(source), propertyOf(other))) return;
        if (triggerProbability) {
            const float chance = ValueCalculator::GetValue(triggerProbability->baseValue, propertyOf(source),
                                                           propertyOf(other), triggerProbability->valueFactor,
                                                           triggerProbability->valueAdd);
            // The roll must not exceed the chance: against a chance of 0.3 a roll of 0.2 goes on
            // and 0.5 stops.
            if (chance < BattleTool::rng.value()) return;
        }
    }
    // A failed condition or roll returns earlier and leaves the interval unspent; from here on the
    // use counts, even if the carrier turns out to be gone.
    lastTriggerFrame = currentFrame;

    Avatar* carrier = caster.get();
    if (!carrier) return;
    // The other party is held through a Ref and fetched again after the carrier's effects have
    // started, instead of relying on the raw pointer across those calls.
    eng::Ref<Avatar> otherRef(other);
    for (const auto& asset : effToSelf) {
        auto effect = asset ? asset->GetEffectInstance() : nullptr;
        if (!effect) continue;
        effect->IniteProcessData(carrier);
        effect->m_processData->TryAddData(EffectProcessData::processLevel, currentLevel, true);
        SetMagicTargetData(*effect, infos);
        EffectBase::AddToBaseCaster(std::move(effect));
    }
    if (Avatar* target = otherRef.get())
        for (const auto& asset : effToTarget) {
            auto effect = asset ? asset->GetEffectInstance() : nullptr;
            if (!effect) continue;
            // Effects on the other party also get their process data from the carrier, not from
            // the avatar they are put on.
            effect->IniteProcessData(carrier);
            SetMagicTargetData(*effect, infos);
            target->AddEffect(std::move(effect));
        }
    if (nextBattleBehavior) TriggerLink::InterruptInto(carrier, TriggerLink::MakeBehavior(nextBattleBehavior), linkFadeTime);
}

// Does nothing for other event types, a missing or empty second entry, or an effect without
// process data. For that reason HitProcess calls it after IniteProcessData.
void AvatarEventTriggerEffect::SetMagicTargetData(EffectBase& effect, const EventInfos& infos) const {
    if (infos.size() < 2 || !infos[1].has_value()) return;
    if (eventType != AvatarBattleEventType::PerfectDodge && eventType != AvatarBattleEventType::PerfectParry &&
        eventType != AvatarBattleEventType::PerfectBlock)
        return;
    if (!effect.m_processData) return;
    effect.m_processData->TryAddData(EffectProcessData::magicBallTarget, avatarAt(infos, 1), true);
}

// Matches by asset ID alone, so any effect on the named avatar with a listed ID is marked. It only
// sets ifEffEnd and erases nothing, which keeps the loop over effectBuffer valid.
void AvatarEventTriggerEffect::RemoveEffectsProcess(EventInfos& infos) {
    Avatar* avatar = avatarAt(infos, 0);
    if (!avatar) return;
    for (const auto& effect : avatar->effectBuffer)
        if (effect && std::find(effectIDList.begin(), effectIDList.end(), effect->instanceID) != effectIDList.end())
            effect->ifEffEnd = true;
}
