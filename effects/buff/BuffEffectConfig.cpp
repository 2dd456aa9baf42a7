/*
 * Registers the buff asset under its name, reads the base fields and then the buff's own, and
 * makes BuffEffects that ApplyConfigData fills with those settings.
 */
#include "effects/buff/BuffEffectConfig.h"

#include "effects/value/ConditionConfig.h"
#include "effects/buff/BuffEffect.h"

ENG_REGISTER_CONFIG(BuffEffectConfig, "BuffEffectConfig");

void BuffEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.read<BuffEffectSettings>(*this);
}

void BuffEffectConfig::ApplyConfigData(eng::Tracked* obj) { ApplySettings<BuffEffect, BuffEffectSettings>(obj, *this); }

std::unique_ptr<eng::Tracked> BuffEffectConfig::GetTargetInstance(int) { return MakeInstance<BuffEffect>(); }
