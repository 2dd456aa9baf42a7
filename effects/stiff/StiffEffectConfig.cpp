/*
 * Loads a stagger asset and supplies its effect: read fills the asset, GetTargetInstance makes a
 * StiffEffect, and ApplyConfigData hands it only the shared settings, so stiffLevel stays behind.
 */
#include "effects/stiff/StiffEffectConfig.h"

#include "effects/stiff/StiffEffect.h"

ENG_REGISTER_CONFIG(StiffEffectConfig, "StiffEffectConfig");

void StiffEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.get("stiffLevel", stiffLevel);
    f.read<StiffEffectSettings>(*this);
}

void StiffEffectConfig::ApplyConfigData(eng::Tracked* obj) { ApplySettings<StiffEffect, StiffEffectSettings>(obj, *this); }

std::unique_ptr<eng::Tracked> StiffEffectConfig::GetTargetInstance(int) { return MakeInstance<StiffEffect>(); }
