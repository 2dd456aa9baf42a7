/*
 * Loads the base selector, factor and addend of a value; nothing is calculated here.
 */
#include "core/config/ValueConfig.h"

#include "core/config/ConfigBase.h"

ENG_REGISTER_CONFIG(ValueConfig, "ValueConfig");

void ValueConfig::read(const eng::Fields& f) {
    f.get("baseValue", baseValue);
    f.get("valueFactor", valueFactor);
    f.get("valueAdd", valueAdd);
}
