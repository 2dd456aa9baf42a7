#include "effects/magic/MagicBall_MoveHit.h"

#include "combat/avatar/Avatar.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/geometry/Geometry2DBase.h"
#include "effects/magic/MagicBall_MoveHitToken.h"

ENG_REGISTER_CONFIG(MagicBall_MoveHit, "MagicBall_MoveHit");

void MagicBall_MoveHit::read(const eng::Fields& f) {
    MagicBallBase::read(f);
    f.get("hitEffectOffset", hitEffectOffset);
    f.get("ai_logicRange", ai_logicRange);
    f.get("speed", speed);
    f.get("hitJudgeGeomtry", hitJudgeGeomtry);
    f.get("effToTarget", effToTarget);
    f.get("effectBeginPath", effectBeginPath);
    f.get("effectEndPath", effectEndPath);
}

void MagicBall_MoveHit::GetRunTimeInstance(Avatar* caster, const TokenCallBack& callBack) {
    if (!caster) return;
    auto token = std::make_shared<MagicBall_MoveHitToken>();
    token->m_caster = caster;
    token->effectBeginPath = effectBeginPath;
    token->effectEndPath = effectEndPath;
    token->effectScale = effectScale;
    token->speed = speed;
    token->ApplyConfigInfo(*this);
    token->ShowBeginVisual(effectBeginPath);
    Call(callBack, *token);
    Register(token);
}
