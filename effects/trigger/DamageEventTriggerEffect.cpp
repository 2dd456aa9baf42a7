/*
 * Changes the damage record of a hit in place while the hit is still being prepared, so the
 * bonuses enter its calculation. OnDamageOther sits on the carrier's beforeDamageOther event from
 * start to end and applies its filters before it counts a use. That count, curTriggerTimes, links
 * it to OnEffectUpdate, which ends the effect once the allowed uses are spent. The interval runs
 * on global battle frames.
 */
#include "effects/trigger/DamageEventTriggerEffect.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "effects/value/ConditionConfig.h"
#include "core/config/ValueConfig.h"
#include "effects/buff/BuffBar.h"
#include "effects/damage/RuntimeDamageInfo.h"
#include "effects/value/ValueCalculator.h"

namespace {
// Reads through v without a check, so callers test the pointer first.
float valueOf(const std::shared_ptr<ValueConfig>& v, const AvatarProperty* a, const AvatarProperty* t) {
    return ValueCalculator::GetValue(v->baseValue, a, t, v->valueFactor, v->valueAdd);
}
} // namespace

void DamageEventTriggerEffect::OnEffectStart(Avatar* carrier) {
    EffectBase::OnEffectStart(carrier);
    if (carrier)
        carrier->m_eventGroup.AddEvent(AvatarBattleEventType::beforeDamageOther,
                                       EventCallBack(this, &DamageEventTriggerEffect::OnDamageOther));
    curTriggerTimes = 0;
    BuffBar::Add(this);
}

bool DamageEventTriggerEffect::OnEffectUpdate() {
    BuffBar::Update(this, BattleTool::Instance().currentFrame, lastTriggerFrame, triggerInterval, GetLevelTips());
    // True ends the effect. The base update is skipped then, and a triggerTimes of 0 never gets
    // here.
    if (triggerTimes > 0 && curTriggerTimes >= triggerTimes) return true;
    return EffectBase::OnEffectUpdate();
}

void DamageEventTriggerEffect::OnEffectEnd() {
    EffectBase::OnEffectEnd();
    if (Avatar* carrier = caster.get())
        carrier->m_eventGroup.RemoveEvent(AvatarBattleEventType::beforeDamageOther,
                                          EventCallBack(this, &DamageEventTriggerEffect::OnDamageOther));
    BuffBar::Remove(this);
}

// An empty list accepts every hit. With listed bits 1 and 2 and a mask of 2, any-mode passes on
// bit 2, while all-mode fails on bit 1. The last line is reached when any-mode found nothing or
// all-mode missed nothing.
bool DamageEventTriggerEffect::FeaturesMatch(uint32_t mask) const {
    if (damageFeatureList.empty()) return true;
    for (DamageFeatures feature : damageFeatureList) {
        const bool set = (mask & static_cast<uint32_t>(feature)) != 0;
        if (ifAnyOneOk && set) return true;
        if (!ifAnyOneOk && !set) return false;
    }
    return !ifAnyOneOk;
}

void DamageEventTriggerEffect::OnDamageOther(EventInfos& infos) {
    RuntimeDamageInfo* const* record = GetInfo<RuntimeDamageInfo*>(infos, 0);
    if (!record || !*record) return;
    RuntimeDamageInfo& info = **record;
    const AvatarProperty* attacker = nullptr;
    const AvatarProperty* target = nullptr;
    if (auto* a = GetInfo<AvatarProperty*>(infos, 1)) attacker = *a;
    if (auto* t = GetInfo<AvatarProperty*>(infos, 2)) target = *t;

    const int now = BattleTool::Instance().currentFrame;
    if (BattleBase::battleSyetemFrameRate * static_cast<float>(now - lastTriggerFrame) < triggerInterval) return;
    // Needed besides the test in OnEffectUpdate: several hits can arrive before the next update,
    // and with triggerTimes 1 the second must get no bonus.
    if (triggerTimes >= 1 && curTriggerTimes >= triggerTimes) return;
    if (info.m_damageType != damageType && damageType != DamageType::allType) return;
    if (!FeaturesMatch(info.damageFeaturesMask)) return;
    if (triggerCondition && !triggerCondition->IfSatisfyTheCondition(attacker, target)) return;

    // Only hits that passed every filter use up a count and restart the interval.
    ++curTriggerTimes;
    lastTriggerFrame = now;
    const float F = LevelValueFactor(levelValueFactor);
    // The bonuses are added to what the record already holds, so several triggers on one hit sum
    // up. With damageFactor 0.1 and F at 2, the record gains 0.2.
    info.damageFactor += damageFactor * F;
    info.additionalCritsProbability += additionalCritsProbability * F;
    info.additionalCritsFactor += additionalCritsFactor * F;
    info.additionalMCritsProbability += additionalMCritsProbability * F;
    info.additionalMCritsFactor += additionalMCritsFactor * F;
    // The extra damages are not multiplied by F; a null expression adds nothing.
    if (additionalDamage) info.additionalDamage += valueOf(additionalDamage, attacker, target);
    if (addMagicDamage) info.addMagicDamage += valueOf(addMagicDamage, attacker, target);
    if (addRealDamage) info.addRealDamage += valueOf(addRealDamage, attacker, target);
}
