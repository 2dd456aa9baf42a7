/*
 * Answers a hit its carrier dealt by starting the configured effects on the carrier and on the
 * target. The handler goes on the carrier's bus when the effect starts and comes off when it ends;
 * in between, OnDamageOther passes each record through the interval, the watched kind and the
 * condition, and a hit that fails one changes nothing. A hit that passes stamps lastTriggerFrame,
 * which the next update shows on the buff bar. Both sides count in global battle frames, so the
 * two must stay on that clock.
 */
#include "effects/trigger/AfterDamageTriggerEffect.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "effects/value/ConditionConfig.h"
#include "effects/buff/BuffBar.h"
#include "effects/damage/RuntimeDamageInfo.h"
#include "effects/framework/EffectBaseConfig.h"
#include "core/display/BattleDisplay.h"

namespace {
// The record's field and type a trigger kind watches; false for none.
bool watched(DamageTriggerType kind, const RuntimeDamageInfo& info, float& field, DamageType& type) {
    switch (kind) {
    case DamageTriggerType::realDamage:
        field = info.addRealDamage;
        type = DamageType::realDamage;
        return true;
    // A critical kind only adds the test of its flag and then shares field and type with the plain
    // kind below it, so the order of these cases matters.
    case DamageTriggerType::magicCritsDamage:
        if (!info.mCritsHappened) return false;
        [[fallthrough]];
    case DamageTriggerType::magicDamage:
        field = info.addMagicDamage;
        type = DamageType::magicDamege;
        return true;
    case DamageTriggerType::physicsCritsDamage:
        if (!info.pCritsHappened) return false;
        [[fallthrough]];
    case DamageTriggerType::physicsDamage:
        field = info.additionalDamage;
        type = DamageType::physicsDamage;
        return true;
    default: return false;
    }
}
} // namespace

void AfterDamageTriggerEffect::OnEffectStart(Avatar* carrier) {
    EffectBase::OnEffectStart(carrier);
    // Without a carrier no handler is added, yet the effect still goes on the buff bar.
    if (carrier)
        carrier->m_eventGroup.AddEvent(AvatarBattleEventType::afterDamageOther,
                                       EventCallBack(this, &AfterDamageTriggerEffect::OnDamageOther));
    BuffBar::Add(this);
}

bool AfterDamageTriggerEffect::OnEffectUpdate() {
    BuffBar::Update(this, BattleTool::Instance().currentFrame, lastTriggerFrame, triggerInterval, GetLevelTips());
    return EffectBase::OnEffectUpdate();
}

void AfterDamageTriggerEffect::OnEffectEnd() {
    EffectBase::OnEffectEnd();
    // No callback object was kept, so removal builds one from the same object and method as in
    // OnEffectStart; the two must stay in step.
    if (Avatar* carrier = caster.get())
        carrier->m_eventGroup.RemoveEvent(AvatarBattleEventType::afterDamageOther,
                                          EventCallBack(this, &AfterDamageTriggerEffect::OnDamageOther));
    BuffBar::Remove(this);
}

void AfterDamageTriggerEffect::OnDamageOther(EventInfos& infos) {
    RuntimeDamageInfo* const* record = GetInfo<RuntimeDamageInfo*>(infos, 0);
    if (!record || !*record) return;
    const RuntimeDamageInfo& info = **record;
    AvatarProperty* attacker = nullptr;
    AvatarProperty* target = nullptr;
    if (auto* a = GetInfo<AvatarProperty*>(infos, 1)) attacker = *a;
    if (auto* t = GetInfo<AvatarProperty*>(infos, 2)) target = *t;

    const int now = BattleTool::Instance().currentFrame;
    // Frames since the last use times the frame factor must reach the interval: with a factor of
    // 0.5 and an interval of 2, 3 frames give 1.5 and are refused, 4 give 2 and pass.
    if (BattleBase::battleSyetemFrameRate * static_cast<float>(now - lastTriggerFrame) < triggerInterval) return;
    float field = 0.f;
    DamageType type = DamageType::allType;
    if (!watched(damageEventType, info, field, type)) return;
    // A hit qualifies by its own type or by a share of the watched type added to it: a physical
    // hit with addMagicDamage 5 passes a magicDamage trigger, with 0 it does not.
    if (info.m_damageType != type && field == 0.f) return;
    if (targetCondition && !targetCondition->IfSatisfyTheCondition(attacker, target)) return;

    if (BattleDisplay* hud = BattleDisplay::Instance()) {
        Avatar* player = BattleTool::Instance().MainAvatar.get();
        auto* agent = player ? player->agent() : nullptr;
        // The text hangs on the HP pivot, else on the agent's object; with neither it is left out
        // and the effects below still start.
        eng::Object* anchor = agent ? agent->m_HpPivot.get() : nullptr;
        if (!anchor && agent) anchor = agent->object();
        if (anchor && config) hud->AddTextInfo(anchor, config->GetDescInfo()[0], TextInfoType::commonTips, false, 0.6f);
    }
    // Stamped before the effects start, so with an interval above 0 a further hit dealt in this
    // same frame while they start is refused.
    lastTriggerFrame = now;

    Avatar* carrier = caster.get();
    eng::Ref<Avatar> targetAvatar(target ? target->avatar() : nullptr);
    // The order matters: settings go in first, SetProcessData comes before the two entries written
    // through m_processData, and AddEffect is last because it takes the effect over. A null asset
    // or avatar is skipped here, so the loops below need no checks.
    auto start = [&](const std::shared_ptr<EffectBaseConfig>& asset, Avatar* on) {
        if (!asset || !on) return;
        auto effect = asset->GetEffectInstance();
        if (!effect) return;
        asset->ApplyConfigData(effect.get());
        effect->SetProcessData(this);
        effect->m_processData->TryAddData(EffectProcessData::processLevel, currentLevel, true);
        effect->m_processData->TryAddData(EffectProcessData::magicBallTarget, targetAvatar.get(), true);
        on->AddEffect(std::move(effect));
    };
    for (const auto& asset : afterDamageEffectListToSelf) start(asset, carrier);
    for (const auto& asset : afterDamageEffectListToTarget) start(asset, targetAvatar.get());
}
