/*
 * Reads a thrown-ball asset, which has effects but no hit shapes because physics contacts report
 * its hits, and casts a single token per use.
 */
#include "effects/magic/MagicBall_Physic.h"

#include "combat/avatar/Avatar.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/magic/MagicBall_PhysicToken.h"

ENG_REGISTER_CONFIG(MagicBall_Physic, "MagicBall_Physic");

void MagicBall_Physic::read(const eng::Fields& f) {
    MagicBallBase::read(f);
    f.read<MagicBall_PhysicSettings>(*this);
    f.get("effToTarget", effToTarget);
}

void MagicBall_Physic::GetRunTimeInstance(Avatar* caster, const TokenCallBack& callBack) {
    CastOne<MagicBall_PhysicToken>(caster, callBack, effectBeginPath);
}
