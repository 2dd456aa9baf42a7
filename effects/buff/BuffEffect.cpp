/*
 * Adds a set of attribute changes to the carrier at start and takes them back when the trigger
 * condition stops holding or when a temporary buff ends. The start, update and end methods all go
 * through ChangeValue, and ifValueWorking records which way it last went, so that applying and
 * taking back alternate. What a floored value really took is stored between the two calls.
 */
#include "effects/buff/BuffEffect.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"
#include "effects/value/ConditionConfig.h"
#include "effects/buff/BuffBar.h"
#include "effects/simple/EffectSound.h"

#include <algorithm>
#include <cmath>

namespace {
// Floor, not truncation: 1.5 x 5 gives 7 and 1.5 x -5 gives -8.
int scaledWhole(float factor, int value) { return static_cast<int>(std::floor(static_cast<double>(factor) * value)); }
} // namespace

void BuffEffect::OnEffectStart(Avatar* carrier) {
    EffectBase::OnEffectStart(carrier);
    int p = 0;
    // The level goes up before ChangeValue(true) reads valueFactor(), and it is never lowered:
    // level 2 with process level 7 and maxAddLevel 5 becomes 5.
    if (m_processData && m_processData->TryGetData(EffectProcessData::processLevel, p))
        currentLevel = std::max(currentLevel, std::min(p, maxAddLevel));
    ChangeValue(true);
    EffectSound::Play(soundPath);
    if (duration == 0.f) BuffBar::Add(this);
}

bool BuffEffect::OnEffectUpdate() {
    Avatar* carrier = caster.get();
    if (triggerCondition && carrier) {
        const bool holds = triggerCondition->IfSatisfyTheCondition(carrier->m_property.get(), nullptr);
        if (holds && !ifValueWorking) {
            ChangeValue(true);
            BuffBar::Update(this, 0.f, GetLevelTips());
        } else if (!holds && ifValueWorking) {
            ChangeValue(false);
            BuffBar::Update(this, 1.f, GetLevelTips());
        }
    }
    return EffectBase::OnEffectUpdate();
}

void BuffEffect::OnEffectEnd() {
    // If the condition has already taken the values back, a second removal here would subtract
    // them twice.
    if (ifTempAttribute && ifValueWorking) ChangeValue(false);
    EffectBase::OnEffectEnd();
    BuffBar::Remove(this);
}

void BuffEffect::ChangeValue(bool add) {
    Avatar* carrier = caster.get();
    if (!carrier || !carrier->m_property) return;
    AvatarProperty& p = *carrier->m_property;
    const int s = add ? 1 : -1;
    const float vf = valueFactor();
    const float f = static_cast<float>(s) * vf;

    p.MaxHp += s * MaxHp;

    // Attack is floored at 0: give back what was really added.
    if (add) {
        // From 10, an attack of -15 stops at 0 and -10 is kept, so removal returns to 10 and not
        // to 15.
        const int before = p.m_attack();
        p.m_attack(before + scaledWhole(vf, attack));
        m_appliedAttack = p.m_attack() - before;
    } else {
        p.m_attack(p.m_attack() - m_appliedAttack);
        m_appliedAttack = 0;
    }
    p.m_HP(p.m_HP() + f * curHp);

    p.MoveSpeed += f * MoveSpeed;
    p.PhysicalStrength += f * maxPhysicalStrength;

    // The sign stays outside the floor so that both directions match: 7.5 gives +7 and -7, where
    // floor(-7.5) would be -8.
    p.armor += s * scaledWhole(vf, armor);
    p.armorPenetration += s * scaledWhole(vf, armorPenetration);
    p.magicResistance += s * scaledWhole(vf, magicResistance);
    p.magicPenetration += s * scaledWhole(vf, magicPenetration);

    // Criticals are raised to 0: likewise give back what was really added.
    float* targets[4] = {&p._critsProbabilityPhysics, &p._critsFactorPhysics, &p._critsProbabilityMagic,
                         &p._critsFactorMagic};
    const float values[4] = {critsProbabilityPhysics, critsFactorPhysics, critsProbabilityMagic, critsFactorMagic};
    for (int i = 0; i < 4; ++i) {
        const float before = *targets[i];
        *targets[i] = add ? before + f * values[i] : before - m_appliedCrits[i];
        *targets[i] = std::max(0.f, *targets[i]);
        m_appliedCrits[i] = add ? *targets[i] - before : 0.f;
    }

    p.curPhysicalStrength += PhysicalStrength;
    p.CheckPhysicalStrength();

    ifValueWorking = add;
    // Listeners may destroy the carrier, so the second dispatch goes through a tracked reference.
    eng::Ref<Avatar> self(carrier);
    carrier->m_eventGroup.Dispatch(AvatarBattleEventType::hpChange, EventInfos{carrier});
    if (Avatar* c = self.get(); c && c->ifPlayer())
        BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::hpChange, EventInfos{c});
}
