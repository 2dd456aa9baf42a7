#pragma once
#include "core/config/JudgeType.h"
#include "core/config/ValueCalculatorType.h"
#include "engine/resource/ConfigAsset.h"

// A comparison of two calculated values.
class ConditionConfig : public eng::ConfigAsset {
public:
    ValueCalculatorType targetValue = static_cast<ValueCalculatorType>(0);
    float targetValueFactor = 1.f;
    float targetValueAdd = 0.f;
    JudgeType m_JudgeType = JudgeType::less;
    ValueCalculatorType refValue = static_cast<ValueCalculatorType>(0);
    float refValueFactor = 1.f;
    float refValueAdd = 0.f;

    void read(const eng::Fields& f) override;

    // a against b by the judge; an unknown judge answers false.
    static bool Judge(JudgeType judge, float a, float b);
};
