/*
 * Makes the asset type known to the config registry by name.
 */
#include "behaviour/builtin/DurativeBehaviorConfig.h"

ENG_REGISTER_CONFIG(DurativeBehaviorConfig, "DurativeBehaviorConfig");
