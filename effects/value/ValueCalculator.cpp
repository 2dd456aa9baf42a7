/*
 * Turns a value type into a number read from the caster, the target or the running battle, then
 * scales and shifts it. GetValue first asks needs() which avatar the type reads and stops early if
 * that one is missing; otherwise baseValue looks the number up. A set of already reported types
 * keeps the missing-avatar warning from repeating.
 */
#include "effects/value/ValueCalculator.h"

#include "combat/avatar/AvatarProperty.h"
#include "combat/battle/BattleManager.h"
#include "engine/app/Services.h"
#include "engine/base/Log.h"

#include <set>

namespace {
using T = ValueCalculatorType;

enum class Needs { nothing, caster, target, battle };

// Must agree with baseValue: a type that reads c or t there has to be listed here under caster or
// target, or GetValue would let a null pointer through to be dereferenced.
Needs needs(T type) {
    switch (type) {
    case T::targetMaxHp:
    case T::targetHp:
    case T::targetHpPercent:
    case T::targetPhysicalPowerPercent:
    case T::targetLostHp:
    case T::targetBeInGandian:
    case T::targetBeInZhuoshao:
    case T::targetBeInZuzhou:
    case T::targetBeInLiuxue:
    case T::targetBeInSuijia:
    case T::targetBeInKuwei: return Needs::target;
    case T::casterAttack:
    case T::casterMaxHp:
    case T::casterHp:
    case T::casterHpPercent:
    case T::casterPhysicalPowerPercent:
    case T::casterLostHp:
    case T::casterArmor:
    case T::casterMagicResistance:
    case T::SpPercent_Multiply_CasterAtk: return Needs::caster;
    // GetValue does not stop for battle types; baseValue itself answers 0 when there is no battle
    // manager.
    case T::SpPercent:
    case T::hitCount:
    case T::SpPercentLastTime: return Needs::battle;
    default: return Needs::nothing;
    }
}

// Turns an active effect into 1 or 0, so a factor can switch a bonus on: factor 0.2 and constant 1
// give 1.2 with the effect and 1 without.
float inEffect(const AvatarProperty& p, const char* configName) { return p.CheckEffect(configName) ? 1.f : 0.f; }

float baseValue(T type, const AvatarProperty* c, const AvatarProperty* t, const BattleManager* m) {
    switch (type) {
    case T::one: return 1.f;
    case T::minusOne: return -1.f;
    case T::zero: return 0.f;
    case T::targetMaxHp: return static_cast<float>(t->MaxHp);
    case T::targetHp: return t->Hp;
    case T::targetHpPercent: return t->hpPercent();
    case T::targetPhysicalPowerPercent: return t->pStrengthPercent();
    case T::casterAttack: return static_cast<float>(c->baseAttack);
    case T::casterMaxHp: return static_cast<float>(c->MaxHp);
    case T::casterHp: return c->Hp;
    case T::casterHpPercent: return c->hpPercent();
    case T::casterPhysicalPowerPercent: return c->pStrengthPercent();
    case T::SpPercent: return m ? m->SpPercent() : 0.f;
    // Needs both the caster and the battle; the caster is checked in GetValue, the manager here.
    case T::SpPercent_Multiply_CasterAtk: return m ? m->SpPercentLastTime() * static_cast<float>(c->baseAttack) : 0.f;
    case T::hitCount: return m ? static_cast<float>(m->lastFrameHitCount) : 0.f;
    case T::targetLostHp: return static_cast<float>(t->MaxHp) - t->Hp;
    case T::casterLostHp: return static_cast<float>(c->MaxHp) - c->Hp;
    case T::SpPercentLastTime: return m ? m->SpPercentLastTime() : 0.f;
    case T::targetBeInGandian: return inEffect(*t, "Buff_GanDian");
    case T::targetBeInZhuoshao: return inEffect(*t, "Buff_ZhuoShao");
    case T::targetBeInZuzhou: return inEffect(*t, "Buff_ZuZhou");
    case T::targetBeInLiuxue: return inEffect(*t, "Buff_LiuXue");
    case T::targetBeInSuijia: return inEffect(*t, "Buff_Suijia");
    case T::targetBeInKuwei: return inEffect(*t, "Buff_Kuwei");
    case T::casterArmor: return static_cast<float>(c->armor);
    case T::casterMagicResistance: return static_cast<float>(c->magicResistance);
    }
    // Reached by a number outside the enum's cases, so the result is then just the constant.
    return 0.f;
}
} // namespace

namespace {
std::set<int>& reportedMissing() {
    static std::set<int> reported;
    return reported;
}
} // namespace
// Forgetting the reported types lets each one warn again after a service reset.
ENG_SERVICE_RESET(ValueCalculator, [] { reportedMissing().clear(); })

float ValueCalculator::GetValue(ValueCalculatorType type, const AvatarProperty* caster, const AvatarProperty* target,
                                float factor, float constant) {
    const Needs need = needs(type);
    if ((need == Needs::caster && !caster) || (need == Needs::target && !target)) {
        // Once per type: a buff's condition is asked every battle frame.
        if (reportedMissing().insert(static_cast<int>(type)).second)
            eng::logWarning("ValueCalculator->缺少{}:{}", need == Needs::caster ? "caster" : "target", static_cast<int>(type));
        // Same result as a base of 0, whatever the factor.
        return constant;
    }
    // Example: targetLostHp with MaxHp 1000, Hp 400, factor 0.5 and constant 10 gives 600 x 0.5 +
    // 10 = 310; without a target it would be 10.
    return baseValue(type, caster, target, BattleManager::instance.get()) * factor + constant;
}
