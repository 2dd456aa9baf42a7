/*
 * Turns a magic-ball asset into tokens of the running battle. CastByName loads the asset and lets
 * its kind build the tokens. Each token passes through Call, where the caster's callback may fill
 * or swap its process data, and through Register, which gives its ownership to the battle.
 */
#include "effects/magic/MagicBallBase.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "core/pool/DynamicPoolObject.h"
#include "effects/framework/ProcessData.h"
#include "effects/magic/MagicBallToken.h"
#include "engine/base/Log.h"
#include "engine/resource/Resources.h"

#include <exception>

namespace {
int s_nextInstanceID = 0;
}

MagicBallBase::MagicBallBase() : m_instanceID(++s_nextInstanceID) {}

MagicBallBase::MagicBallBase(const MagicBallBase& other)
    : eng::ConfigAsset(other), MagicBallSettings(other), std::enable_shared_from_this<MagicBallBase>(),
      m_instanceID(++s_nextInstanceID) {}

void MagicBallBase::read(const eng::Fields& f) { f.read<MagicBallSettings>(*this); }

bool MagicBallBase::CastByName(const std::string& configName, Avatar* caster, Avatar* target,
                               const TokenCallBack& callBack) {
    auto ball = eng::Resources::load<MagicBallBase>(configName);
    if (!ball) {
        eng::logError("MagicBall: no magic ball asset {}", configName);
        return false;
    }
    eng::Ref<Avatar> aim = target;
    // callBack is captured by reference, so a kind has to run this before GetRunTimeInstance
    // returns. The callback goes first because it may swap the record, and the target must land in
    // the final one.
    ball->GetRunTimeInstance(caster, [&callBack, aim, target](MagicBallToken& token) {
        Call(callBack, token);
        if (target && token.m_processData) {
            if (Avatar* a = aim.get()) token.m_processData->TryAddData(EffectProcessData::magicBallTarget, a, true);
        }
    });
    return true;
}

// An exception derived from std::exception is logged and the cast goes on. A callback that cleared
// the record gets a new empty one put in its place.
void MagicBallBase::Call(const TokenCallBack& callBack, MagicBallToken& token) {
    if (!callBack) return;
    try {
        callBack(token);
    } catch (const std::exception& e) {
        eng::logError("MagicBall: the cast callback of {} failed: {}", token.c_Name, e.what());
    }
    if (!token.m_processData) token.m_processData = std::make_shared<ProcessData>();
}

MagicBallToken* MagicBallBase::Register(std::unique_ptr<MagicBallToken> token) {
    if (BattleManager* manager = BattleManager::instance.get(); manager && manager->m_battle)
        return manager->AddSceneObject(std::move(token));
    eng::logWarning("MagicBall: {} cast without a battle", token->c_Name);
    token->OnOutOfDistance();
    return nullptr;
}
