/*
 * Changes one avatar's hit points, toughness and stamina within their limits and tells listeners
 * through the global bus, with hit-point changes also going to the avatar's own bus. Toughness
 * runs in a cycle: ApplyToughness brings it down to zero, sets recoverState and queues
 * ResetToughness, which refills it and lets the next cycle begin. Stamina has a question and a
 * payment: ConsumePhysicalStrengthEnable only tests the cost, while ConsumePhysicalStrength
 * subtracts without testing, so callers ask first.
 */
#include "combat/avatar/AvatarProperty.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/display/BattleDisplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
IEventGroup<AvatarBattleEventType>& globalBus() { return BattleTool::Instance().m_IEventGroup; }

// floor(v) as an int, saturated at the int range.
int32_t floorToInt(float v) {
    // Works in double because a float cannot hold the largest int32_t exactly. Rounding goes
    // downwards, so -2.5 gives -3.
    double f = std::floor(static_cast<double>(v));
    // NaN passes through std::clamp unchanged, and converting it to an int is undefined.
    if (std::isnan(f)) return 0;
    f = std::clamp(f, static_cast<double>(std::numeric_limits<int32_t>::min()),
                   static_cast<double>(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(f);
}
} // namespace

AvatarProperty::AvatarProperty() { Hp = static_cast<float>(MaxHp); }

Camp AvatarProperty::ObjectCamp() const { return m_avatar ? m_avatar->ObjectCamp() : Camp::none; }

float AvatarProperty::avatarRange() const {
    auto* agent = m_avatar ? m_avatar->agent() : nullptr;
    return agent ? agent->avatarRange() : 0.f;
}

bool AvatarProperty::CheckEffect(std::string_view configName) const {
    return m_avatar && m_avatar->CheckEffect(configName);
}

// ---- hit points ----

void AvatarProperty::ChangeHp(float delta) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With
    // MaxHp 100 and Hp 30, a delta of -50 gives 0 and +90 gives 100.
    Hp = std::clamp(Hp + delta, 0.f, static_cast<float>(std::max(MaxHp, 0)));
    Avatar* self = m_avatar;
    globalBus().Dispatch(AvatarBattleEventType::hpChange, EventInfos{self});
    if (self) self->m_eventGroup.Dispatch(AvatarBattleEventType::hpChange, EventInfos{self});
    // A property without an owner has Camp::none and so takes the non-player branches below.
    bool player = ObjectCamp() == Camp::player;
    if (Hp <= 0.f && !player) {
        if (Avatar* main = BattleTool::Instance().MainAvatar.get())
            main->m_eventGroup.Dispatch(AvatarBattleEventType::killOther);
        globalBus().Dispatch(AvatarBattleEventType::killOther);
    }
    // The delta keeps its sign and is rounded down, so a hit of 12.5 is sent as -13.
    if (!player) globalBus().Dispatch(AvatarBattleEventType::playerDoDamage, EventInfos{floorToInt(delta)});
    if (Hp <= 0.f && player) globalBus().Dispatch(AvatarBattleEventType::playerSufferedDeadlyInjuries);
}

void AvatarProperty::m_HP(float value) { Hp = std::min(static_cast<float>(MaxHp), value); }

float AvatarProperty::hpPercent() const { return MaxHp != 0 ? Hp / static_cast<float>(MaxHp) : 0.f; }

// ---- toughness ----

bool AvatarProperty::ApplyToughness(int32_t add) {
    // Hits during a break change nothing, so one break queues one reset.
    if (recoverState) return false;
    cToughness += add;
    if (cToughness > 0) return true;

    // The flag is set before toughnessBreak goes out, so a listener that calls ApplyToughness
    // again gets false instead of starting a second break.
    recoverState = true;
    cToughness = 0;
    const auto& values = GlobalValuePropertyConfig::config();
    // Smooth curve from the shortest to the longest delay: a full toughness of 0 gives lo, 35
    // gives t = 0.5 and the exact middle, 70 or more gives hi.
    float t = std::clamp(static_cast<float>(constanceToughness) / 70.f, 0.f, 1.f);
    float lo = values.resetToughnessMinTime, hi = values.resetToughnessMaxTime;
    float delay = lo + (hi - lo) * (3.f * t * t - 2.f * t * t * t);
    // The reset is skipped if the avatar is gone by then.
    if (BattleManager* manager = BattleManager::instance.get())
        manager->delayEventGroup.AddDelayEvent(delay, EventCallBack(this, &AvatarProperty::ResetToughness));
    globalBus().Dispatch(AvatarBattleEventType::toughnessBreak, EventInfos{m_avatar, delay});
    return true;
}

void AvatarProperty::ResetToughness(EventInfos&) {
    // Both fields are restored before the event, so listeners already see full toughness and may
    // apply hits again.
    cToughness = constanceToughness;
    recoverState = false;
    globalBus().Dispatch(AvatarBattleEventType::toughnessChange, EventInfos{m_avatar});
}

void AvatarProperty::BehaviorResetToughness(int32_t value) {
    // Subtracts value, so a negative one raises toughness. It sends no event and leaves
    // recoverState alone: 30 minus 50 stops at 0 without starting a break.
    cToughness = std::clamp(cToughness - value, 0, std::max(constanceToughness, 0));
}

float AvatarProperty::toughnessFactor() const {
    if (constanceToughness == 0) return 0.f;
    // ApplyToughness sets no upper limit, so cToughness can exceed the full value; the clamp keeps
    // the ratio at 1 then.
    return std::clamp(static_cast<float>(cToughness) / static_cast<float>(constanceToughness), 0.f, 1.f);
}

// ---- stamina ----

bool AvatarProperty::ConsumePhysicalStrengthEnable(float cost, bool ifShowTips) {
    // The cost is tested for the player alone; every other camp may always act.
    if (ObjectCamp() != Camp::player || cost <= curPhysicalStrength) return true;
    int32_t frame = BattleTool::Instance().currentFrame;
    // Repeated refusals shake the display once per ten frames at most: after a warning at frame
    // 100 the next can come at 110.
    if (ifShowTips && frame - lastTipsFrame > 9) {
        lastTipsFrame = frame;
        if (BattleDisplay* hud = BattleDisplay::Instance()) hud->DoPsShake();
    }
    return false;
}

void AvatarProperty::ConsumePhysicalStrength(float cost) {
    curPhysicalStrength = std::clamp(curPhysicalStrength - cost, 0.f, std::max(PhysicalStrength, 0.f));
    // The event carries the requested cost, not what was really taken: with 5 left, a cost of 8
    // leaves 0 and reports -8.
    if (cost != 0.f) globalBus().Dispatch(AvatarBattleEventType::physicalStrengthChange, EventInfos{m_avatar, -cost});
}

void AvatarProperty::RecoverPhysicalStrength(float amount) {
    // At full stamina nothing is sent. The negated form also returns when either value is NaN.
    if (!(curPhysicalStrength < PhysicalStrength)) return;
    // The factor is fixed at 0.02 whatever the step length.
    curPhysicalStrength = std::clamp(curPhysicalStrength + PhysicalStrengthRecoverSpeed * amount * 0.02f, 0.f,
                                     std::max(PhysicalStrength, 0.f));
    globalBus().Dispatch(AvatarBattleEventType::physicalStrengthChange, EventInfos{m_avatar});
}

void AvatarProperty::RecoverPhysicalStrengthTotal(float amount) {
    // Adds the amount as given, without recovery speed or step factor, and sends the event even if
    // stamina was already full.
    curPhysicalStrength = std::clamp(curPhysicalStrength + amount, 0.f, std::max(PhysicalStrength, 0.f));
    globalBus().Dispatch(AvatarBattleEventType::physicalStrengthChange, EventInfos{m_avatar, amount});
}

void AvatarProperty::CheckPhysicalStrength() {
    // Brings the current value back into range after PhysicalStrength has been changed directly,
    // without an event.
    curPhysicalStrength = std::clamp(curPhysicalStrength, 0.f, std::max(PhysicalStrength, 0.f));
}

float AvatarProperty::pStrengthPercent() const {
    return PhysicalStrength != 0.f ? curPhysicalStrength / PhysicalStrength : 0.f;
}
