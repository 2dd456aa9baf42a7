/*
 * Drives the game from start-up to the home room, into battles and back, with coroutine tasks and
 * bus events. LaunchGame subscribes to the game bus, waits for the language table and opens the
 * main page; a game start then leads through EnableBattle to the home room or the first battle. A
 * map request either starts another run form or closes the area and runs EnterBattleMap, whose
 * failures lead back to the home room. m_startingGame and m_enteringMap keep requests from
 * overlapping. Callbacks that use the launcher later hold an eng::Ref to it and test it first, as
 * it may be gone by then.
 */
#include "run/launcher/RoguelikeLauncher.h"

#include "combat/area/VirtualAreaStack.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/audio/AudioManager.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/display/GamePages.h"
#include "core/graphic/GraphicSettingManager.h"
#include "core/input/ExternalInput.h"
#include "core/language/LanguageConfig.h"
#include "core/pool/PoolBaseMono.h"
#include "core/resource/ResPackUtility.h"
#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/object/Template.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_Weapon.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/reward/RewardSystem.h"
#include "progression/story/GameStory.h"
#include "run/launcher/RunForms.h"
#include "run/map/RoguelikeMap.h"
#include "run/map/RougeLikeMapConfig.h"
#include "run/room/RoguelikePlayerRoom.h"

#include <memory>
#include <utility>

ENG_REGISTER_COMPONENT(RoguelikeLauncher, "RoguelikeLauncher");

namespace {
// Can be null, so every caller tests the result before using it.
GamePages* pages() { return GamePages::Instance(); }

void loadingProcess(int percent) {
    if (GamePages* p = pages()) p->SetLoadingPageProcess(percent);
}

void switchLoadingMask(bool on) {
    if (GamePages* p = pages()) p->SwitchLoadingMask(on);
}

// The guide page for the weapon in hand.
void openWeaponGuide() {
    GamePages* p = pages();
    if (!p) return;
    const auto& weapon = StorehouseManager::Instance().currentWeapon;
    const int prototype =
        weapon && weapon->m_weaponConfig ? static_cast<int>(weapon->m_weaponConfig->prototype) : 0;
    p->OpenPage("UI_Guide", false, false, EventInfos{SItem_Weapon::WeaponTypeGuide(prototype)});
}

// Waits for a flag that a callback sets, no longer than a launcher waits for content.
eng::Task waitFor(std::shared_ptr<bool> flag, std::string what, std::string fallback) {
    // The flag is shared, not a local of the caller: the wait may give up before the callback
    // comes, and a late callback must still have something valid to write to. Nothing is returned,
    // so a caller that needs to know whether the content arrived reads the flag afterwards.
    eng::Task wait = GameLauncher::WaitForContent([flag] { return *flag; }, std::move(what), std::move(fallback));
    co_await wait;
}

// The way home from a map entry that has nothing to enter.
void backHome(bool& enteringMap) {
    // The parameter refers to the launcher's m_enteringMap. It falls before the event goes out, so
    // whatever the home room sets off finds no entry running.
    enteringMap = false;
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterPlayerRoom);
}
} // namespace

// awake cannot wait, so the start-up runs as a task of the launcher and spreads over several
// frames.
void RoguelikeLauncher::awake() { tasks().start(LaunchGame()); }

void RoguelikeLauncher::onDestroy() {
    // The event groups are reached through BattleTool and do not belong to the launcher, so a
    // callback left in them would point at a destroyed object. All five are taken off whatever
    // phase the game is in, also the two avatar events that are set only at times. Each
    // EventCallBack is built anew from the same object and method as at its AddEvent; keep the
    // pairs alike.
    auto& bus = BattleTool::Instance().m_GameEventGroup;
    bus.RemoveEvent(GameEventType::AskGameStart, EventCallBack(this, &RoguelikeLauncher::OnAskGameStart));
    bus.RemoveEvent(GameEventType::AskEnterPlayerRoom, EventCallBack(this, &RoguelikeLauncher::OnAskEnterPlayerRoom));
    bus.RemoveEvent(GameEventType::AskEnterBattleMap, EventCallBack(this, &RoguelikeLauncher::AskEnterBattleMap));
    auto& avatars = BattleTool::Instance().m_IEventGroup;
    avatars.RemoveEvent(AvatarBattleEventType::playerDead, EventCallBack(this, &RoguelikeLauncher::OnPlayerAvatarDead));
    avatars.RemoveEvent(AvatarBattleEventType::killOther, EventCallBack(this, &RoguelikeLauncher::OpenTutorial));
}

// ---- start-up ----

eng::Task RoguelikeLauncher::LaunchGame() {
    GraphicSettingManager::instance().RefreshGraphicSetting();
    ResourcesManager::instance()._useResPack = LoadInAB;
    // Subscribed before the first wait, so a request that comes while the language table is being
    // read already finds its handler.
    auto& bus = BattleTool::Instance().m_GameEventGroup;
    bus.AddEvent(GameEventType::AskGameStart, EventCallBack(this, &RoguelikeLauncher::OnAskGameStart));
    bus.AddEvent(GameEventType::AskEnterPlayerRoom, EventCallBack(this, &RoguelikeLauncher::OnAskEnterPlayerRoom));
    bus.AddEvent(GameEventType::AskEnterBattleMap, EventCallBack(this, &RoguelikeLauncher::AskEnterBattleMap));

    auto done = std::make_shared<bool>(false);
    // The table is read by a task of its own and this one only watches the flag. That way a read
    // that never ends delays the main page but cannot keep it closed.
    tasks().start(LanguageConfig::instance().InitLanguageConfig([done] {
        *done = true;
        eng::logInfo("LaunchGame->LanguageConfig,over");
    }));
    {
        eng::Task wait = waitFor(done, "the language table", "the main page opens without it");
        co_await wait;
    }
    GameStory::Instance().RefreshGameStorySystem();
    if (GamePages* p = pages()) p->OpenUI_MainPage();
}

void RoguelikeLauncher::OnAskGameStart(EventInfos&) {
    // A start portal touched again while the game starts, or during a map entry, starts nothing more.
    if (m_startingGame || m_enteringMap) {
        eng::logWarning("AskGameStart: the game is starting or a map is being entered; refused");
        return;
    }
    // The two flags cover different stretches: m_startingGame the wait inside EnableBattle,
    // m_enteringMap the way from a map request to the player's release.
    tasks().start(EnableBattle());
}

void RoguelikeLauncher::OnAskEnterPlayerRoom(EventInfos&) { EnablePlayerRoom(); }

eng::Task RoguelikeLauncher::EnableBattle() {
    m_startingGame = true;
    switchLoadingMask(true);
    auto done = std::make_shared<bool>(false);
    tasks().start(GameAvatarValueConfig::instance().InitGameAvatarValueConfig([done] {
        *done = true;
        eng::logInfo("LaunchGame->GameAvatarValueConfig,over");
    }));
    {
        eng::Task wait = waitFor(done, "the avatar table", "the game goes on without it");
        co_await wait;
    }
    // Lowered before the hand-over, since nothing below waits: both branches only start further
    // tasks and callbacks. For the first battle, EnterBattleMap raises m_enteringMap once the
    // player exists.
    m_startingGame = false;
    if (PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver) EnablePlayerRoom();
    else EnableFirstBattleRoom();
}

// ---- home room ----

void RoguelikeLauncher::EnablePlayerRoom() {
    // Game start, death, a failed map entry and a run form without a template all end here, so the
    // method resets the battle manager, the battle UI and the pools itself and does not rely on
    // what its caller cleared. The rest follows in AfterPlayerRoomEntered once the room has
    // loaded.
    switchLoadingMask(true);
    Utility::ResPackUtility::ReleaseAllAB();
    // The compiled shader programs stay: the driver keeps part of every compile, so programs
    // dropped here and compiled again at the next entry made the game grow with every return.
    RefeshBattleManager();
    if (GamePages* p = pages()) {
        p->ResetBattleUIManager();
        // Practically at once: the mask is already up, so there is no fade to show. The UI comes
        // back with the fade-in after the area has opened.
        p->FadeOutBattleUI(0.01f, nullptr);
    }
    if (PoolBaseMono* pool = PoolBaseMono::Instance()) pool->Clear();
    // The avatar copies of the map left go too: not every way home clears the scenes (a won
    // first battle, the dungeon left), and they would stay until the next map.
    ResourcesManager::instance().ClearAvatarPool();
    tasks().start(RoguelikePlayerRoom::EnterPlayerRoom([self = eng::Ref<RoguelikeLauncher>(this)](RoguelikePlayerRoom* room) {
        if (RoguelikeLauncher* l = self.get()) l->AfterPlayerRoomEntered(room);
    }));
}

void RoguelikeLauncher::AfterPlayerRoomEntered(RoguelikePlayerRoom* room) {
    BattleTool& tool = BattleTool::Instance();
    // Off first, and on again below once the new player exists. Each return home passes here, so
    // without the removal registrations could pile up and one death be answered several times.
    tool.m_IEventGroup.RemoveEvent(AvatarBattleEventType::playerDead,
                                   EventCallBack(this, &RoguelikeLauncher::OnPlayerAvatarDead));
    RewardSystem::Clear();
    eng::Ref<RoguelikePlayerRoom> roomRef(room);
    m_playerRoom = room;
    tool.RefreshPlayer(room->BeginPos(), [self = eng::Ref<RoguelikeLauncher>(this), roomRef](Avatar* player) {
        RoguelikeLauncher* l = self.get();
        BattleManager* manager = BattleManager::instance.get();
        if (!l || !player || !manager) return;
        // The room may go while the avatar loads. The Ref shows that, and the player's own
        // position then serves as the centre of the opening area.
        const glm::vec3 begin = roomRef ? roomRef->BeginPos() : player->position();
        manager->DoVirtualAreaProcessOpen(
            begin,
            [] {
                GamePages* p = pages();
                if (!p) return;
                // The weapon guide and the BackToHome story event hang on the fade's callback, so
                // they do not appear over a UI that is still coming in.
                p->FadeInBattleUI(0.3f, [] {
                    openWeaponGuide();
                    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::StoryEvent,
                                                                     EventInfos{std::string("BackToHome")});
                });
                p->ResetBattleUIManager();
            },
            true);
        BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::playerDead,
                                                      EventCallBack(l, &RoguelikeLauncher::OnPlayerAvatarDead));
    });
}

// ---- death ----

void RoguelikeLauncher::OnPlayerAvatarDead(EventInfos&) {
    // The way home is written last step first. It runs as: the battle UI fades out, closeArea
    // closes the virtual area around the player, home clears the scenes and sends
    // AskEnterPlayerRoom. Each step starts from the callback of the one before.
    BattleTool& tool = BattleTool::Instance();
    // The tutorial hint goes with the first battle, also when it ends in death.
    tool.m_IEventGroup.RemoveEvent(AvatarBattleEventType::killOther, EventCallBack(this, &RoguelikeLauncher::OpenTutorial));
    if (BattleBase* battle = tool.m_battle.get()) battle->ifLocked = true;
    if (BattleManager* manager = BattleManager::instance.get()) manager->DoGameOverProcess();
    auto home = [] {
        // Areas and scenes are cleared before the request goes out, so the clearing cannot hit the
        // home room that the request builds. The lambda captures nothing and goes over the bus, so
        // it does not depend on the launcher still being there.
        switchLoadingMask(true);
        if (VirtualAreaStack* areas = VirtualAreaStack::Instance()) areas->Clear();
        if (BattleManager* manager = BattleManager::instance.get()) manager->ClearAllScenes();
        BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterPlayerRoom);
    };
    auto closeArea = [home] {
        if (GamePages* p = pages()) p->CloseBattleUIManager();
        BattleManager* manager = BattleManager::instance.get();
        // Without a manager there is no area to close and no callback would ever come, so the way
        // home goes on directly.
        if (!manager) return home();
        manager->DoVirtualAreaProcessClose(BattleTool::Instance().MainAvatarPosition(), home);
    };
    // The same rule for the pages: with no fade to call closeArea back, it is called here, or the
    // dead player would be stuck in the battle.
    if (GamePages* p = pages()) p->FadeOutBattleUI(0.5f, closeArea);
    else closeArea();
}

void RoguelikeLauncher::ClearBattle() {
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) return;
    // Switched off and then destroyed immediately, not at some later point: when EnterRunForm goes
    // on to load the form's template, the old manager must no longer exist.
    manager->object()->setActive(false);
    eng::Object::destroyImmediate(manager->object());
    m_manager.reset();
    if (GamePages* p = pages()) p->CloseBattleUIManager();
}

// ---- map entry ----

void RoguelikeLauncher::AskEnterBattleMap(EventInfos& infos) {
    const int* id = GetInfo<int>(infos, 0);
    eng::logInfo("AskEnterBattleMap->{}", id ? std::to_string(*id) : std::string("?"));
    if (!id) {
        eng::logError("AskEnterBattleMap: the request carries no map id");
        return;
    }
    // Tested before the lookup of run forms, so a running entry refuses both kinds of request.
    if (m_enteringMap) {
        eng::logError("AskEnterBattleMap: an entry is running, {} refused", *id);
        return;
    }
    // Run forms are looked up first: an id registered there never reaches the map table, even if
    // the table has a row with the same id.
    if (const std::string* form = RunForms::Find(*id)) {
        StartRunForm(*form);
        return;
    }
    // Raised at the request and not first in EnterBattleMap, because the area close in between
    // takes time, and a door touched again then must be refused.
    m_enteringMap = true;
    // Copied, because the pointer leads into the event's arguments, while the lambda below may run
    // after the event is over.
    const int mapID = *id;
    if (GamePages* p = pages()) p->ClosePage("UI_Guide");
    // The player can do nothing during the close and the loading; EnterBattleMap turns the input
    // on again when the map is in.
    ExternalInput::Instance().enable = false;
    if (GamePages* p = pages()) p->FadeOutBattleUI(0.5f, nullptr);
    auto enter = [self = eng::Ref<RoguelikeLauncher>(this), mapID] {
        RoguelikeLauncher* l = self.get();
        if (!l) return;
        // Cleared only when the area has closed, so the old scene does not vanish in plain view.
        if (BattleManager* manager = BattleManager::instance.get()) manager->ClearAllScenes();
        l->tasks().start(l->EnterBattleMap(mapID, nullptr));
    };
    if (BattleManager* manager = BattleManager::instance.get())
        manager->DoVirtualAreaProcessClose(BattleTool::Instance().MainAvatarPosition(), enter);
    else enter();
}

eng::Task RoguelikeLauncher::EnterBattleMap(int mapID, std::function<void()> callback) {
    // Raised here as well, because EnableFirstBattleRoom starts this task without passing through
    // AskEnterBattleMap. The callback runs at the player's release and is not called when the
    // entry fails; it may be null.
    m_enteringMap = true;
    switchLoadingMask(true);
    if (BattleManager* manager = BattleManager::instance.get()) manager->virtualAreaRestrictEnable = false;
    Utility::ResPackUtility::ReleaseAllAB();
    auto done = std::make_shared<bool>(false);
    tasks().start(RougeLikeMapConfig::instance().InitMapConfig([done] { *done = true; }));
    {
        eng::Task wait = waitFor(done, "the map table", "the map is looked up in the rows read so far");
        co_await wait;
    }

    // The bar moves in fixed steps, 30 after the table and 99 after the map; it does not measure
    // the loading.
    loadingProcess(30);
    if (!RougeLikeMapConfig::instance().HasMap(mapID)) {
        // Nothing to enter: home rather than a loading page for ever.
        eng::logError("EnterBattleMap: no map {} in the table; back home", mapID);
        backHome(m_enteringMap);
        co_return;
    }
    *done = false;
    // The same flag serves both waits and was lowered just above; still raised from the table, it
    // would end the next wait at once. The task's id is kept so that a load that takes too long
    // can be stopped.
    const uint64_t loading = tasks().start(RougeLikeMapConfig::instance().LoadRougelikeMap(mapID, [done] { *done = true; }));
    {
        eng::Task wait = waitFor(done, fmt::format("map {}", mapID), "back home");
        co_await wait;
    }
    // The wait also ends without success, so the flag is read again. The map and the manager are
    // tested too, because the code below uses both without further checks.
    if (!*done || !RoguelikeMap::current || !BattleManager::instance) {
        eng::logError("EnterBattleMap: map {} did not load; back home", mapID);
        // Stopped before the scenes are cleared; otherwise the late load could go on building its
        // map behind the home room.
        tasks().stop(loading);
        if (BattleManager* manager = BattleManager::instance.get()) manager->ClearAllScenes();
        backHome(m_enteringMap);
        co_return;
    }

    loadingProcess(99);
    ExternalInput::Instance().enable = true;
    // The launcher lets go of the home room only now that a map is there to replace it. On the way
    // from one map to the next the Ref is already empty, since the earlier entry reset it.
    if (RoguelikePlayerRoom* room = m_playerRoom.get()) eng::Object::destroy(room->object());
    m_playerRoom.reset();
    RoguelikeMap* map = RoguelikeMap::current.get();
    BattleManager* manager = BattleManager::instance.get();
    // Kept by value, because the callbacks below run later and must not reach into a map that may
    // be gone.
    const glm::vec3 begin = map->beginPos();
    // The last step of the entry, run when the area has opened. Input and battle are released
    // through their singletons even if the launcher has gone meanwhile; only the entry flag needs
    // it. The caller's callback comes last, when a new request would be accepted again.
    auto release = [self = eng::Ref<RoguelikeLauncher>(this), callback] {
        GamePages* p = pages();
        if (p) {
            p->FadeInBattleUI(0.3f, nullptr);
            p->ResetBattleUIManager();
        }
        ExternalInput::Instance().enable = true;
        if (BattleBase* battle = BattleTool::Instance().m_battle.get()) battle->ifLocked = false;
        if (RoguelikeLauncher* l = self.get()) l->m_enteringMap = false;
        if (callback) callback();
    };
    // The steps are chained by callbacks: the player is placed, then healed and supplied, then the
    // area opens around the start point, and only then does release let the player go.
    manager->RefreshPlayerPos(begin, false, GlobalSoundEffectConfig::config().enterBigPortal, map->beginPosYAngle(),
                              [begin, release] {
                                  if (AudioManager* audio = AudioManager::Instance()) {
                                      audio->StopAll();
                                      audio->PlayBgm();
                                  }
                                  // Asks for a change of a whole MaxHp, which is enough from any
                                  // level: with 120 of 500 left it asks for 500 where 380 are
                                  // lacking.
                                  if (Avatar* player = BattleTool::Instance().MainAvatar.get())
                                      player->m_property->ChangeHp(static_cast<float>(player->m_property->MaxHp));
                                  StorehouseManager::Instance().curHpAgentiaCount(
                                      PlayerInfoManager::Instance().m_PlayerInfo.GetPlayerHpAgentiaCount());
                                  BattleManager* m = BattleManager::instance.get();
                                  if (!m) return;
                                  // Sent after the count was set from the profile, so listeners
                                  // read the new number.
                                  m->m_battleEventGroup.Dispatch(BattleEventType::OnHpAgentiaChange);
                                  m->DoVirtualAreaProcessOpen(begin, release, false);
                              });
}

// ---- other run forms ----

void RoguelikeLauncher::StartRunForm(const std::string& templatePath) {
    m_enteringMap = true;
    if (GamePages* p = pages()) p->ClosePage("UI_Guide");
    // The player goes with the home room here, so a death during the change must not start the way
    // home.
    BattleTool::Instance().m_IEventGroup.RemoveEvent(AvatarBattleEventType::playerDead,
                                                     EventCallBack(this, &RoguelikeLauncher::OnPlayerAvatarDead));
    switchLoadingMask(true);
    tasks().start(EnterRunForm(templatePath));
}

eng::Task RoguelikeLauncher::EnterRunForm(std::string templatePath) {
    // The request may come from something in the room that is about to be destroyed, so a frame
    // passes and its handler can return first. The path is a by-value parameter because the
    // coroutine outlives the caller's reference.
    co_await eng::nextFrame();
    if (BattleManager* manager = BattleManager::instance.get()) manager->ClearAllScenes();
    if (RoguelikePlayerRoom* room = m_playerRoom.get()) eng::Object::destroy(room->object());
    m_playerRoom.reset();
    ClearBattle();
    // Another frame lets the destruction of the room take effect before the new template is
    // loaded.
    co_await eng::nextFrame();
    // Lowered before the load, as both outcomes end this entry: either the form's template takes
    // over or the request below leads home.
    m_enteringMap = false;
    eng::logInfo("EnterRunForm->{}", templatePath);
    if (!ResourcesManager::instance().LoadSceneTemplateSynchronous(templatePath)) {
        eng::logError("EnterRunForm: no template {}; back home", templatePath);
        BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterPlayerRoom);
    }
}

// ---- the first battle ----

void RoguelikeLauncher::EnableFirstBattleRoom() {
    switchLoadingMask(true);
    RefeshBattleManager();
    if (GamePages* p = pages()) {
        p->ResetBattleUIManager();
        p->FadeOutBattleUI(0.01f, nullptr);
    }
    if (PoolBaseMono* pool = PoolBaseMono::Instance()) pool->Clear();
    BattleTool& tool = BattleTool::Instance();
    tool.m_IEventGroup.RemoveEvent(AvatarBattleEventType::playerDead,
                                   EventCallBack(this, &RoguelikeLauncher::OnPlayerAvatarDead));
    // The origin is only a provisional place: EnterBattleMap moves the player to the map's start
    // point. The map is entered from this callback because that move needs an existing player.
    tool.RefreshPlayer(glm::vec3(0.f), [self = eng::Ref<RoguelikeLauncher>(this)](Avatar* player) {
        RoguelikeLauncher* l = self.get();
        if (!l || !player) return;
        auto& avatars = BattleTool::Instance().m_IEventGroup;
        avatars.AddEvent(AvatarBattleEventType::playerDead, EventCallBack(l, &RoguelikeLauncher::OnPlayerAvatarDead));
        openWeaponGuide();
        avatars.AddEvent(AvatarBattleEventType::killOther, EventCallBack(l, &RoguelikeLauncher::OpenTutorial));
        // Started directly, as there is no earlier map or area to close. The callback sends
        // FirstEnterGame only when the player has been released into the map.
        l->tasks().start(l->EnterBattleMap(FirstBattleMapID, [] {
            BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::StoryEvent,
                                                             EventInfos{std::string("FirstEnterGame")});
        }));
    });
}

void RoguelikeLauncher::OpenTutorial(EventInfos&) {
    // Taken off before the page opens, so later kills open nothing. OnPlayerAvatarDead removes it
    // too, for a player who dies without a kill.
    BattleTool::Instance().m_IEventGroup.RemoveEvent(AvatarBattleEventType::killOther,
                                                     EventCallBack(this, &RoguelikeLauncher::OpenTutorial));
    if (GamePages* p = pages()) p->OpenSettingPage(true, 5);
}
