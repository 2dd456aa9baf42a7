/*
 * Casts a ring of balls around the caster. A cast first ends the balls still flying from the same
 * asset, then builds tokenCount new ones, each with its own start direction and phase. Old balls
 * are recognised by the asset's InstanceID, which every token carries as configID. The rotation
 * matrix is a member rewritten by each cast, so it has to be set before CreateOneToken reads it.
 */
#include "effects/magic/MagicBall_CircleMove.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "effects/framework/EffectBaseConfig.h"
#include "combat/geometry/Geometry2DBase.h"
#include "effects/magic/MagicBall_CircleMoveToken.h"
#include "engine/object/Transform.h"

#include <glm/gtc/constants.hpp>

ENG_REGISTER_CONFIG(MagicBall_CircleMove, "MagicBall_CircleMove");

void MagicBall_CircleMove::read(const eng::Fields& f) {
    MagicBallBase::read(f);
    // Each token is a ball made on every cast.
    f.getInRange("tokenCount", tokenCount, 0, 64);
    f.read<MagicBall_CircleMoveSettings>(*this);
    f.get("hitJudgeGeomtry", hitJudgeGeomtry);
    f.get("effToTarget", effToTarget);
}

void MagicBall_CircleMove::GetRunTimeInstance(Avatar* caster, const TokenCallBack& callBack) {
    if (!caster || !caster->agent()) return;
    // The engine angle is in degrees, while cos and sin take radians.
    const float yaw = caster->agent()->transform().eulerAngles().y * glm::pi<float>() / 180.f;
    const float c = std::cos(yaw), s = std::sin(yaw);
    // glm takes columns, so the third one is where local +z goes: (sin yaw, 0, cos yaw). At a yaw
    // of 90 degrees, forward becomes +x.
    rotation = glm::mat4(glm::vec4(c, 0.f, -s, 0.f), glm::vec4(0.f, 1.f, 0.f, 0.f), glm::vec4(s, 0.f, c, 0.f),
                         glm::vec4(0.f, 0.f, 0.f, 1.f));

    // The ring of an earlier cast of this asset goes.
    if (BattleBase* battle = BattleTool::Instance().m_battle.get())
        battle->ForeachAllSceneObject([this](SceneObject* o) {
            // This has to run before the new tokens are registered, because they carry the same
            // configID and would be ended as well.
            auto* ball = dynamic_cast<MagicBall_CircleMoveToken*>(o);
            if (ball && ball->configID == InstanceID() && !ball->ended()) ball->OnOutOfDistance();
        });

    eng::Ref<MagicBallToken> last;
    for (int i = 0; i < tokenCount; ++i) {
        auto token = CreateOneToken(i, caster);
        // The callback needs the token before Register takes ownership, since the unique_ptr is
        // empty after the move.
        Call(callBack, *token);
        last = Register(std::move(token));
    }
    // One begin visual serves the whole ring, shown through the last ball; with a tokenCount of 0
    // there is none.
    if (MagicBallToken* t = last.get()) t->ShowBeginVisual(effectBeginPath);
}

std::unique_ptr<MagicBall_CircleMoveToken> MagicBall_CircleMove::CreateOneToken(int index, Avatar* caster) {
    auto token = std::make_unique<MagicBall_CircleMoveToken>();
    token->m_caster = caster;
    // ApplyConfigInfo looks up the caster, so m_caster is set first.
    token->ApplyConfigInfo(*this);
    // Three balls get 45, 90 and 135 degrees: diagonally to the -x side, straight ahead,
    // diagonally to the +x side. Dividing by tokenCount + 1 keeps them off the exact sides.
    const float a = static_cast<float>(index + 1) / static_cast<float>(tokenCount + 1) * glm::pi<float>();
    token->configID = InstanceID();
    token->beginDir = glm::vec3(rotation * glm::vec4(-std::cos(a), 0.f, std::sin(a), 0.f));
    // Phases divide the full circle evenly: 0, 120 and 240 degrees for three balls, stored in
    // radians.
    token->offsetAngle = 360.f / static_cast<float>(tokenCount) * static_cast<float>(index) * glm::pi<float>() / 180.f;
    return token;
}
