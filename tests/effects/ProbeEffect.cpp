/*
 * Registers ProbeEffectConfig under the type name that JSON configs use.
 */
#include "ProbeEffect.h"

ENG_REGISTER_CONFIG(ProbeEffectConfig, "ProbeEffectConfig");
