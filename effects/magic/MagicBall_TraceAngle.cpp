#include "effects/magic/MagicBall_TraceAngle.h"

#include "combat/avatar/Avatar.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/geometry/Geometry2DBase.h"
#include "effects/magic/MagicBall_TraceAngleToken.h"

ENG_REGISTER_CONFIG(MagicBall_TraceAngle, "MagicBall_TraceAngle");

void MagicBall_TraceAngle::read(const eng::Fields& f) {
    MagicBallBase::read(f);
    f.get("hitEffectOffset", hitEffectOffset);
    f.get("speed", speed);
    f.get("angleSpeed", angleSpeed);
    f.get("hitJudgeGeomtry", hitJudgeGeomtry);
    f.get("effToTarget", effToTarget);
    f.get("effectBeginPath", effectBeginPath);
    f.get("effectEndPath", effectEndPath);
}

void MagicBall_TraceAngle::GetRunTimeInstance(Avatar* caster, const TokenCallBack& callBack) {
    if (!caster) return;
    auto token = std::make_shared<MagicBall_TraceAngleToken>();
    token->m_caster = caster;
    token->effectBeginPath = effectBeginPath;
    token->effectEndPath = effectEndPath;
    token->effectScale = effectScale;
    token->speed = speed;
    token->angleSpeed = angleSpeed;
    token->ApplyConfigInfo(*this);
    token->ShowBeginVisual(effectBeginPath);
    Call(callBack, *token);
    Register(token);
}
