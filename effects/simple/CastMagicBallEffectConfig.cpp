#include "effects/simple/CastMagicBallEffectConfig.h"

#include "effects/simple/CastMagicBallEffect.h"

ENG_REGISTER_CONFIG(CastMagicBallEffectConfig, "CastMagicBallEffectConfig");

void CastMagicBallEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.get("targetMagicBall", targetMagicBall);
    f.get("ifOverrideMagicBallConfig", ifOverrideMagicBallConfig);
    f.get("posOffset", posOffset);
}

void CastMagicBallEffectConfig::ApplyConfigData(eng::Tracked* obj) {
    EffectBaseConfig::ApplyConfigData(obj);
    auto* e = dynamic_cast<CastMagicBallEffect*>(obj);
    if (!e) return;
    e->targetMagicBall = targetMagicBall;
    e->ifOverrideMagicBallConfig = ifOverrideMagicBallConfig;
    e->posOffset = posOffset;
}

std::shared_ptr<eng::Tracked> CastMagicBallEffectConfig::GetTargetInstance(int) {
    return MakeInstance<CastMagicBallEffect>();
}
