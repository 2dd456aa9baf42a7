/*
 * Loads the settings of an area ball and casts it as a single token. It follows its own order
 * instead of CastOne's: caster, callback, settings, then the battle.
 */
#include "effects/magic/MagicBall_2DRangeHit.h"

#include "combat/avatar/Avatar.h"
#include "effects/framework/EffectBaseConfig.h"
#include "combat/geometry/Geometry2DBase.h"
#include "effects/magic/MagicBall_2DRangeHitToken.h"

ENG_REGISTER_CONFIG(MagicBall_2DRangeHit, "MagicBall_2DRangeHit");

void MagicBall_2DRangeHit::read(const eng::Fields& f) {
    MagicBallBase::read(f);
    f.get("hitBeginTime", hitBeginTime);
    f.get("hitEndTime", hitEndTime);
    f.get("ai_logicRange", ai_logicRange);
    f.get("hitJudgeGeomtry", hitJudgeGeomtry);
    f.get("effToTarget", effToTarget);
    f.get("addHitClipList", addHitClipList);
    f.get("beatBackSpeed", beatBackSpeed);
    f.get("autoPosition", autoPosition);
}

void MagicBall_2DRangeHit::GetRunTimeInstance(Avatar* caster, const TokenCallBack& callBack) {
    if (!caster) return;
    auto token = std::make_unique<MagicBall_2DRangeHitToken>();
    // Needed before ApplyConfigInfo, which finds the caster's body for the visual and uses its
    // position and camp to place the area. Without it the area would not be positioned.
    token->m_caster = caster;
    // Before the asset is applied, so that a target written here places the area.
    Call(callBack, *token);
    token->ApplyConfigInfo(*this);
    Register(std::move(token));
}
