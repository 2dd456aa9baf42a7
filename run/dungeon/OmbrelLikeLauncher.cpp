/*
 * Sets up and tears down what the dungeon stands on: home room, player, battle UI and floor
 * generator. The flow calls these steps for the home room and the first floor; after a cleared
 * floor OnBattleFloorOver brings the next one, and RestartGame replaces the battle after a death.
 * The generator is loaded once and reused, with DisableBattle merely clearing it. Callbacks that
 * run later hold Refs and check them, as launcher or generator may be gone by then.
 */
#include "run/dungeon/OmbrelLikeLauncher.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/weapon/WeaponHandle.h"
#include "core/audio/AudioManager.h"
#include "core/audio/GameAudioSource.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/display/GamePages.h"
#include "core/input/ExternalInput.h"
#include "core/resource/ResourcesManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/object/Template.h"
#include "progression/profile/PlayerInfoManager.h"
#include "run/dungeon/OmbrelDungeonGeneration.h"
#include "run/dungeon/OmbrelRoom.h"
#include "run/dungeon/OmbrelRoomFloor.h"

ENG_REGISTER_COMPONENT(OmbrelLikeLauncher, "OmbrelLikeLauncher");

void OmbrelLikeLauncher::RefeshBattleManager() { GameLauncher::RefeshBattleManager(); }

void OmbrelLikeLauncher::EnablePlayerRoom() {
    GameLauncher::EnablePlayerRoom();
    RefeshBattleManager();
    // The old room goes at once, since the new one is loaded in this same call. m_playerRoom must
    // be set before RefreshPlayer, which takes the player's position from it.
    if (eng::Object* old = m_playerRoom.get()) eng::Object::destroyImmediate(old);
    m_playerRoom = ResourcesManager::instance().LoadSceneTemplateSynchronous(PlayerRoomPath);
    if (!m_playerRoom) eng::logError("OmbrelLikeLauncher: no home room \"{}\"", PlayerRoomPath);
    eng::Ref<OmbrelLikeLauncher> self(this);
    RefreshPlayer([self] {
        OmbrelLikeLauncher* l = self.get();
        BattleManager* manager = BattleManager::instance.get();
        if (!l || !manager) return;
        const glm::vec3 pos = l->m_playerRoom ? l->m_playerRoom->transform().position() : glm::vec3(0.f);
        manager->RefreshPlayerPos(pos, true, std::string(), 0.f, nullptr);
    });
}

// The callback runs only if the avatar comes with a weapon in hand; otherwise MainAvatar keeps its
// former value. MainAvatar is set before the callback, and the dungeon's portals recognise the
// player by it. The coins are cleared either way.
void OmbrelLikeLauncher::RefreshPlayer(std::function<void()> callback) {
    const glm::vec3 pos = m_playerRoom ? m_playerRoom->transform().position() : glm::vec3(0.f);
    BattleTool::Instance().RefreshPlayer(pos, [callback](Avatar* avatar) {
        if (!avatar) return;
        auto* agent = avatar->agent();
        WeaponHandle* handle = agent ? agent->m_WeaponHandle.get() : nullptr;
        if (!handle || !handle->weapon()) {
            eng::logError("OmbrelLikeLauncher: the player avatar has no weapon in hand");
            return;
        }
        BattleTool::Instance().MainAvatar = avatar;
        if (callback) callback();
    });
    PlayerInfoManager::Instance().clearGoldCoin();
}

void OmbrelLikeLauncher::LoadBattleUIManager() {
    GamePages* pages = GamePages::Instance();
    if (!pages) return;
    pages->ResetBattleUIManager();
    pages->FadeInBattleUI(0.01f, nullptr);
    m_BattleUIManager = true;
}

void OmbrelLikeLauncher::LoadOmbrelDungeonGeneration() {
    // A generator from an earlier run is switched on again, since ClearOmbrelMap switched its
    // object off. A failed load leaves roomGeneration empty, so users of it must test it.
    if (!roomGeneration) {
        eng::Object* go = ResourcesManager::instance().LoadSceneTemplateSynchronous(GenerationPath);
        OmbrelDungeonGeneration* g = go ? go->getComponentInChildren<OmbrelDungeonGeneration>(true) : nullptr;
        if (!g) {
            eng::logError("OmbrelLikeLauncher: \"{}\" holds no dungeon generator", GenerationPath);
            if (go) eng::Object::destroy(go);
            return;
        }
        roomGeneration = g;
    }
    roomGeneration->object()->setActive(true);
}

void OmbrelLikeLauncher::IniteFloorInfo(std::function<void()> callback) {
    OmbrelDungeonGeneration* g = roomGeneration.get();
    if (!g) {
        eng::logError("OmbrelLikeLauncher: no dungeon generator for the floor");
        return;
    }
    tasks().start(g->GenerateOmbrelMap([callback] {
        // RestartGame locks the old battle; here the current one is unlocked once the floor
        // stands, before the callback runs.
        if (BattleBase* battle = BattleTool::Instance().m_battle.get()) battle->ifLocked = false;
        if (callback) callback();
    }));
}

void OmbrelLikeLauncher::DisableBattle() {
    GameLauncher::DisableBattle();
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) return;
    // Off the manager's bus before the manager goes.
    RemoveBattleEvent();
    manager->object()->setActive(false);
    eng::Object::destroyImmediate(manager->object());
    m_manager.reset();
    if (GamePages* pages = GamePages::Instance()) pages->CloseBattleUIManager();
    OmbrelRoomFloor::Instance().currentFloor = 0;
    if (OmbrelDungeonGeneration* g = roomGeneration.get()) g->ClearOmbrelMap();
}

// The callback names the same launcher and method as the one EnterDungeon added. The manager is
// found through BattleManager::instance, so this has to run while it still exists.
void OmbrelLikeLauncher::RemoveBattleEvent() {
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.RemoveEvent(BattleEventType::OnBattleFloorOver,
                                                EventCallBack(this, &OmbrelLikeLauncher::OnBattleFloorOver));
}

void OmbrelLikeLauncher::OnBattleFloorOver(EventInfos&) {
    OmbrelDungeonGeneration* g = roomGeneration.get();
    if (!g) return;
    // The cleared floor leaves nothing to see or stand on until the next one is made: the
    // loading page covers the change and the player's keys wait for the new floor. (Locking
    // the battle would stop the delay timers that bring the floor.)
    if (GamePages* pages = GamePages::Instance()) pages->SwitchLoadingMask(true);
    ExternalInput::Instance().enable = false;
    // From here on each way out must end in uncover, or the player stays behind the loading page
    // with dead keys. It captures nothing and so works even when the launcher is gone.
    auto uncover = [] {
        ExternalInput::Instance().enable = true;
        if (GamePages* p = GamePages::Instance()) p->SwitchLoadingMask(false);
    };
    g->ClearOmbrelMap();
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) return uncover();
    eng::Ref<OmbrelLikeLauncher> self(this);
    manager->delayEventGroup.AddDelayEvent(1.f, EventCallBack::Bind(this, "nextFloor", [self, uncover](EventInfos&) {
        OmbrelLikeLauncher* l = self.get();
        OmbrelDungeonGeneration* gen = l ? l->roomGeneration.get() : nullptr;
        if (!gen) return uncover();
        // Run by the launcher's tasks because ClearOmbrelMap has made the generator's object
        // inactive; GenerateOmbrelMap switches it on again.
        l->tasks().start(gen->GenerateOmbrelMap([self, uncover] {
            OmbrelLikeLauncher* l2 = self.get();
            OmbrelDungeonGeneration* g2 = l2 ? l2->roomGeneration.get() : nullptr;
            // The player still stands where the old floor was, so the move to the new start room
            // comes before the camera refresh and the uncovering.
            if (g2)
                if (OmbrelRoom* start = g2->currentRoom.get())
                    if (Avatar* player = BattleTool::Instance().MainAvatar.get()) player->setPosition(start->CenterPos());
            BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::RefreshMainCamera);
            uncover();
            AudioManager* audio = AudioManager::Instance();
            if (!audio) return;
            GlobalSoundEffectConfig& sounds = GlobalSoundEffectConfig::config();
            audio->StopLoopSound(sounds.GetCurrentBGM());
            // The volume passed here is the value at this moment. The update function reads
            // bgmVolum anew whenever it runs, so a changed setting reaches music already playing.
            audio->PlayLoopSound(sounds.GetRandomBGM(), PlayerInfoManager::Instance().m_PlayerInfo.bgmVolum,
                                 [](GameAudioSource* source) {
                                     if (!source) return;
                                     source->SetUpdateFuc([](eng::AudioSource* s) {
                                         if (s) s->setVolume(PlayerInfoManager::Instance().m_PlayerInfo.bgmVolum);
                                     });
                                 });
        }));
    }));
}

// Replaces the battle without going home; the flow awaits RestartGame itself and calls EnterHome
// after it.
void OmbrelLikeLauncher::OnPlayerAvatarDead(EventInfos&) { tasks().start(RestartGame()); }

// Nothing is torn down for the first two seconds. DisableBattle has to come before EnableBattle,
// because it destroys whichever manager is current and would take a new one with it.
eng::Task OmbrelLikeLauncher::RestartGame() {
    co_await eng::seconds(2.0);
    if (BattleBase* battle = BattleTool::Instance().m_battle.get()) battle->ifLocked = true;
    DisableBattle();
    eng::Task enable = EnableBattle();
    co_await enable;
}

void OmbrelLikeLauncher::OnLauncherDisable() {
    GameLauncher::OnLauncherDisable();
    Instance.reset();
}
