/*
 * Reads a homing-ball asset through the shared one-shot fields and casts a single token per use,
 * which finds and follows its own target.
 */
#include "effects/magic/MagicBall_TraceAngle.h"

#include "combat/avatar/Avatar.h"
#include "effects/framework/EffectBaseConfig.h"
#include "combat/geometry/Geometry2DBase.h"
#include "effects/magic/MagicBall_TraceAngleToken.h"

ENG_REGISTER_CONFIG(MagicBall_TraceAngle, "MagicBall_TraceAngle");

void MagicBall_TraceAngle::read(const eng::Fields& f) {
    readOneShot(f);
}

void MagicBall_TraceAngle::GetRunTimeInstance(Avatar* caster, const TokenCallBack& callBack) {
    CastOne<MagicBall_TraceAngleToken>(caster, callBack, effectBeginPath);
}
