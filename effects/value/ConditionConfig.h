#pragma once
#include "effects/value/JudgeType.h"
#include "core/config/ValueCalculatorType.h"
#include "engine/resource/ConfigAsset.h"

class AvatarProperty;

// A comparison of two calculated values: the target value against the reference value, both
// value expressions of the same caster and target.
class ConditionConfig : public eng::ConfigAsset {
public:
    ValueCalculatorType targetValue = ValueCalculatorType::one;
    float targetValueFactor = 1.f;
    float targetValueAdd = 0.f;
    JudgeType m_JudgeType = JudgeType::less;
    ValueCalculatorType refValue = ValueCalculatorType::one;
    float refValueFactor = 1.f;
    float refValueAdd = 0.f;

    void read(const eng::Fields& f) override;

    // a = the target value, b = the reference value, compared by m_JudgeType.
    bool IfSatisfyTheCondition(const AvatarProperty* caster, const AvatarProperty* target) const;

    // a against b by the judge; an unknown judge answers false.
    static bool Judge(JudgeType judge, float a, float b);
};
