#pragma once
#include "core/config/ValueCalculatorType.h"
#include "engine/resource/ConfigAsset.h"

// One calculated value: the base value times valueFactor plus valueAdd.
class ValueConfig : public eng::ConfigAsset {
public:
    ValueCalculatorType baseValue = static_cast<ValueCalculatorType>(0);
    float valueFactor = 0.f;
    float valueAdd = 0.f;

    void read(const eng::Fields& f) override;
};
