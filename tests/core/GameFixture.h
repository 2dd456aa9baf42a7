#pragma once
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/battle/Battle_ARPG.h"
#include "core/audio/AudioManager.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/input/ExternalInput.h"
#include "core/input/InputManager.h"
#include "engine/input/Input.h"
#include "core/pool/PoolBaseMono.h"
#include "engine/physics/RigidBody.h"
#include "progression/profile/PlayerInfoManager.h"
#include "run/launcher/RoguelikeLauncher.h"
#include "support/BattleSetup.h"
#include "support/EngineFixture.h"
#include "support/KeepsEndedEffects.h"
#include "ui/battle/BattleUIManager.h"

#include <functional>
#include <memory>
#include <string>

using testing_support::addAvatar;
using testing_support::makeManager;

// An engine fixture with helpers for battles (the game's services are reset with the engine's).
class GameFixture : public testing_support::EngineFixture {
protected:
    using EngineFixture::EngineFixture;

    // Kept effects go before the engine stops, and those its stop let go after it.
    void TearDown() override {
        testing_support::endedEffects().clear();
        EngineFixture::TearDown();
        testing_support::endedEffects().clear();
    }

    Battle_ARPG& battle(BattleManager* m) { return static_cast<Battle_ARPG&>(*m->m_battle); }

    int frame() const { return BattleTool::Instance().currentFrame; }

    // Frames of 0.05 s until the condition holds; false when it never did.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 400) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frames(1, 0.05);
        }
        return done();
    }
    // The player stands and may move: the launcher runs no entry, the area is open, the input is
    // on and the battle steps.
    static bool runSettled(const RoguelikeLauncher* launcher) {
        BattleBase* battle = BattleTool::Instance().m_battle.get();
        BattleManager* manager = BattleManager::instance.get();
        return launcher && !launcher->ifEnteringMap() && BattleTool::Instance().MainAvatar && ExternalInput::Instance().enable &&
               battle && !battle->ifLocked && manager && manager->virtualAreaRestrictEnable;
    }
};
