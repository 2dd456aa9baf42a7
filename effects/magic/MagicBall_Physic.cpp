#include "effects/magic/MagicBall_Physic.h"

#include "combat/avatar/Avatar.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/magic/MagicBall_PhysicToken.h"

ENG_REGISTER_CONFIG(MagicBall_Physic, "MagicBall_Physic");

void MagicBall_Physic::read(const eng::Fields& f) {
    MagicBallBase::read(f);
    f.get("force", force);
    f.get("range", range);
    f.get("boomRange", boomRange);
    f.get("mass", mass);
    f.get("drag", drag);
    f.get("angularDrag", angularDrag);
    f.get("useGravity", useGravity);
    f.get("effToTarget", effToTarget);
    f.get("effectBeginPath", effectBeginPath);
    f.get("effectEndPath", effectEndPath);
}

void MagicBall_Physic::GetRunTimeInstance(Avatar* caster, const TokenCallBack& callBack) {
    if (!caster) return;
    auto token = std::make_shared<MagicBall_PhysicToken>();
    token->m_caster = caster;
    token->effectBeginPath = effectBeginPath;
    token->effectEndPath = effectEndPath;
    token->effectScale = effectScale;
    token->force = force;
    token->range = range;
    token->boomRange = boomRange;
    token->mass = mass;
    token->drag = drag;
    token->angularDrag = angularDrag;
    token->useGravity = useGravity;
    token->ApplyConfigInfo(*this);
    token->ShowBeginVisual(effectBeginPath);
    Call(callBack, *token);
    Register(token);
}
