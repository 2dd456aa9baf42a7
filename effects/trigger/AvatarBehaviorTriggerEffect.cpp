/*
 * Watches the carrier's behaviours and, when one with matching tags begins or ends, starts effects
 * on the carrier and then may interrupt it into another behaviour. HitProcess does this work
 * between OnEffectStart and OnEffectEnd, which add and remove it on the carrier's bus. The
 * interval is measured in the effect's own frames, not global ones.
 */
#include "effects/trigger/AvatarBehaviorTriggerEffect.h"

#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "effects/buff/BuffBar.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/trigger/TriggerLink.h"

namespace {
// Adding and removing the handler both choose the event here, so ifBeginTrigger must not change
// while the effect runs, or the removal would name the other event.
AvatarBattleEventType eventOf(bool begin) {
    return begin ? AvatarBattleEventType::behaviorBegin : AvatarBattleEventType::behaviorEnd;
}
} // namespace

void AvatarBehaviorTriggerEffect::OnEffectStart(Avatar* carrier) {
    EffectBase::OnEffectStart(carrier);
    if (carrier)
        carrier->m_eventGroup.AddEvent(eventOf(ifBeginTrigger), EventCallBack(this, &AvatarBehaviorTriggerEffect::HitProcess));
    lastTriggerFrame = 0;
    BuffBar::Add(this);
}

bool AvatarBehaviorTriggerEffect::OnEffectUpdate() {
    BuffBar::Update(this, currentFrame, lastTriggerFrame, triggerInterval, GetLevelTips());
    return EffectBase::OnEffectUpdate();
}

void AvatarBehaviorTriggerEffect::OnEffectEnd() {
    if (Avatar* carrier = caster.get())
        carrier->m_eventGroup.RemoveEvent(eventOf(ifBeginTrigger),
                                          EventCallBack(this, &AvatarBehaviorTriggerEffect::HitProcess));
    EffectBase::OnEffectEnd();
    BuffBar::Remove(this);
}

// The first tag that settles the answer ends the loop. With listed bits 1 and 4 and a mask of 4,
// any-mode passes on bit 4, while all-mode fails on bit 1.
bool AvatarBehaviorTriggerEffect::TagsMatch(uint32_t mask) const {
    for (BattleBehaviorTag tag : behaviorTags) {
        const bool set = (mask & static_cast<uint32_t>(tag)) != 0;
        if (ifAllMarked && !set) return false;
        if (!ifAllMarked && set) return true;
    }
    return ifAllMarked;
}

void AvatarBehaviorTriggerEffect::HitProcess(EventInfos& infos) {
    // lastTriggerFrame starts at 0, so the first use also has to wait until the interval has
    // passed since the start.
    if (BattleBase::battleSyetemFrameRate * static_cast<float>(currentFrame - lastTriggerFrame) < triggerInterval) return;
    auto* behavior = GetInfo<BattleBehavior*>(infos, 0);
    if (!behavior || !*behavior) return;
    if (!TagsMatch((*behavior)->behaviorTagsMask)) return;
    lastTriggerFrame = currentFrame;
    Avatar* carrier = caster.get();
    if (!carrier) return;
    for (const auto& asset : effToSelf) {
        auto effect = asset ? asset->GetEffectInstance() : nullptr;
        if (!effect) continue;
        effect->IniteProcessData(carrier);
        EffectBase::AddToBaseCaster(std::move(effect));
    }
    // Comes last, so the effects are already on the carrier when the new behaviour cuts in.
    if (nextBattleBehavior) TriggerLink::InterruptInto(carrier, TriggerLink::MakeBehavior(nextBattleBehavior), linkFadeTime);
}
