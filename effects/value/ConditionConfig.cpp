/*
 * Evaluates a configured comparison between two value expressions. IfSatisfyTheCondition has
 * ValueCalculator work out both sides from the same caster and target, then Judge compares them.
 */
#include "effects/value/ConditionConfig.h"

#include "core/config/ConfigBase.h"
#include "effects/value/ValueCalculator.h"

ENG_REGISTER_CONFIG(ConditionConfig, "ConditionConfig");

void ConditionConfig::read(const eng::Fields& f) {
    f.get("targetValue", targetValue);
    f.get("targetValueFactor", targetValueFactor);
    f.get("targetValueAdd", targetValueAdd);
    f.get("m_JudgeType", m_JudgeType);
    f.get("refValue", refValue);
    f.get("refValueFactor", refValueFactor);
    f.get("refValueAdd", refValueAdd);
}

bool ConditionConfig::IfSatisfyTheCondition(const AvatarProperty* caster, const AvatarProperty* target) const {
    // With the default fields both sides are 1 x 1 + 0 = 1, and 1 < 1 is false, so an unconfigured
    // condition is not met.
    float a = ValueCalculator::GetValue(targetValue, caster, target, targetValueFactor, targetValueAdd);
    float b = ValueCalculator::GetValue(refValue, caster, target, refValueFactor, refValueAdd);
    return Judge(m_JudgeType, a, b);
}

bool ConditionConfig::Judge(JudgeType judge, float a, float b) {
    switch (judge) {
    case JudgeType::less: return a < b;
    case JudgeType::lessEqual: return a <= b;
    case JudgeType::greater: return a > b;
    case JudgeType::greaterEqual: return a >= b;
    // Exact float comparison with no tolerance, so computed fractions may miss equality.
    case JudgeType::equal: return a == b;
    case JudgeType::noEqual: return a != b;
    }
    return false;
}
