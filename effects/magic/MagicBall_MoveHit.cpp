/*
 * Reads a straight-ball asset through the shared one-shot fields and casts a single token per use,
 * leaving aim, flight and hits to that token.
 */
#include "effects/magic/MagicBall_MoveHit.h"

#include "combat/avatar/Avatar.h"
#include "effects/framework/EffectBaseConfig.h"
#include "combat/geometry/Geometry2DBase.h"
#include "effects/magic/MagicBall_MoveHitToken.h"

ENG_REGISTER_CONFIG(MagicBall_MoveHit, "MagicBall_MoveHit");

void MagicBall_MoveHit::read(const eng::Fields& f) {
    readOneShot(f);
}

void MagicBall_MoveHit::GetRunTimeInstance(Avatar* caster, const TokenCallBack& callBack) {
    CastOne<MagicBall_MoveHitToken>(caster, callBack, effectBeginPath);
}
