/*
 * Reads the stagger names after the inherited behaviour fields.
 */
#include "behaviour/builtin/StiffBehaviorConfig.h"

ENG_REGISTER_CONFIG(StiffBehaviorConfig, "StiffBehaviorConfig");

void StiffBehaviorConfig::read(const eng::Fields& f) {
    BehaviorConfig::read(f);
    f.get("animationNames", animationNames);
}
