#pragma once
#include "core/config/ValueCalculatorType.h"

class AvatarProperty;

// Value expressions: one named base value of the caster, the target or the battle, times a
// factor, plus a constant.
class ValueCalculator {
public:
    // base x factor + constant. A type outside the table has base 0. Callers with one avatar
    // pass its properties as both. A base that needs a missing caster or target (or the battle
    // manager) is 0; a missing avatar is logged once per type.
    static float GetValue(ValueCalculatorType type, const AvatarProperty* caster, const AvatarProperty* target,
                          float factor, float constant);
};
