/*
 * Reads the ball name and offset settings after the base fields, and copies the same block onto
 * the CastMagicBallEffect that GetTargetInstance makes for this asset.
 */
#include "effects/simple/CastMagicBallEffectConfig.h"

#include "effects/simple/CastMagicBallEffect.h"

ENG_REGISTER_CONFIG(CastMagicBallEffectConfig, "CastMagicBallEffectConfig");

void CastMagicBallEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.read<CastMagicBallEffectSettings>(*this);
}

void CastMagicBallEffectConfig::ApplyConfigData(eng::Tracked* obj) { ApplySettings<CastMagicBallEffect, CastMagicBallEffectSettings>(obj, *this); }

std::unique_ptr<eng::Tracked> CastMagicBallEffectConfig::GetTargetInstance(int) {
    return MakeInstance<CastMagicBallEffect>();
}
