#pragma once

// The named base values of value expressions (ValueCalculator::GetValue): constants, values of
// the caster's (C) or the target's (T) properties, values of the battle manager, and whether
// the target runs one of six named buffs. Any other value counts as base 0.
enum class ValueCalculatorType : int {
    one = 0,
    minusOne = 1,
    zero = 2,
    targetMaxHp = 3,
    targetHp = 4,
    targetHpPercent = 5,
    targetPhysicalPowerPercent = 6,
    casterAttack = 7,
    casterMaxHp = 8,
    casterHp = 9,
    casterHpPercent = 10,
    casterPhysicalPowerPercent = 11,
    SpPercent = 12,
    SpPercent_Multiply_CasterAtk = 13,
    hitCount = 14,
    targetLostHp = 15,
    casterLostHp = 16,
    SpPercentLastTime = 17,
    targetBeInGandian = 18,
    targetBeInZhuoshao = 19,
    targetBeInZuzhou = 20,
    targetBeInLiuxue = 21,
    targetBeInSuijia = 22,
    targetBeInKuwei = 23,
    casterArmor = 24,
    casterMagicResistance = 25,
};
