/*
 * Reads the return flag and the jump distance after the base fields, and copies them onto the
 * TeleportEffect that GetTargetInstance makes for this asset.
 */
#include "effects/simple/TeleportEffectConfig.h"

#include "effects/simple/TeleportEffect.h"

ENG_REGISTER_CONFIG(TeleportEffectConfig, "TeleportEffectConfig");

void TeleportEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.read<TeleportEffectSettings>(*this);
}

void TeleportEffectConfig::ApplyConfigData(eng::Tracked* obj) { ApplySettings<TeleportEffect, TeleportEffectSettings>(obj, *this); }

std::unique_ptr<eng::Tracked> TeleportEffectConfig::GetTargetInstance(int) { return MakeInstance<TeleportEffect>(); }
