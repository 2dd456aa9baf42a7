#include "run/openmap/VantorLikeGameLauncher.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/display/GamePages.h"
#include "core/language/LanguageConfig.h"
#include "core/input/ExternalInput.h"
#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/object/Template.h"
#include "engine/physics/Contact.h"
#include "engine/resource/Fields.h"
#include "run/launcher/RunForms.h"
#include "run/room/RoomTitle.h"
#include "run/openmap/VantorLikeGameMap.h"
#include "run/openmap/VantorLikeGamePlayerArchive.h"

#include <memory>

ENG_REGISTER_COMPONENT(VantorLikeGameLauncher, "VantorLikeGameLauncher");
ENG_REGISTER_COMPONENT(VantorLikeGameFlow, "VantorLikeGameFlow");
ENG_REGISTER_COMPONENT(VantorLikeGameExit, "VantorLikeGameExit");

namespace {
[[maybe_unused]] const bool registered = RunForms::Add(VantorLikeGameFlow::MapID, VantorLikeGameFlow::StartTemplate);
}

void VantorLikeGameLauncher::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    GameLauncher::load(fields, ctx);
    eng::Fields f(fields, ctx.name);
    f.get("firstMapPath", firstMapPath);
}

void VantorLikeGameLauncher::onDestroy() {
    BattleTool::Instance().m_IEventGroup.RemoveEvent(AvatarBattleEventType::playerDead,
                                                     EventCallBack(this, &VantorLikeGameLauncher::OnPlayerAvatarDead));
}

void VantorLikeGameLauncher::RefreshPlayer() {
    BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::playerDead,
                                                  EventCallBack(this, &VantorLikeGameLauncher::OnPlayerAvatarDead));
}

void VantorLikeGameLauncher::LoadBattleUIManager() {
    GamePages* pages = GamePages::Instance();
    if (!pages) return;
    pages->ResetBattleUIManager();
    pages->FadeInBattleUI(0.01f, nullptr);
    m_BattleUIManager = true;
}

eng::Task VantorLikeGameLauncher::LoadMap(std::function<void()> callBack) {
    if (VantorLikeGameMap* old = VantorLikeGameMap::currentMap.get()) eng::Object::destroyImmediate(old->object()->root());
    VantorLikeGameMap::currentMap.reset();
    std::string path;
    if (!VantorLikeGamePlayerArchive::Instance().GetCurrentMapPath(path)) path = firstMapPath;
    if (!ResourcesManager::instance().LoadSceneTemplateSynchronous(path))
        eng::logError("VantorLikeGameLauncher: no map template \"{}\"", path);
    // The map registers itself when it is enabled.
    while (!VantorLikeGameMap::currentMap) co_await eng::nextFrame();
    if (callBack) callBack();
}

void VantorLikeGameLauncher::OnPlayerAvatarDead(EventInfos&) { tasks().start(RestartGame()); }

eng::Task VantorLikeGameLauncher::RestartGame() {
    co_await eng::seconds(2.0);
    if (BattleBase* battle = BattleTool::Instance().m_battle.get()) battle->ifLocked = true;
    DisableBattle();
    co_await EnableBattle();
}

// ---- flow ----

void VantorLikeGameFlow::awake() {
    current = this;
    if (!launcher) launcher = object()->getComponent<VantorLikeGameLauncher>();
}

void VantorLikeGameFlow::start() { tasks().start(Enter()); }

void VantorLikeGameFlow::onDestroy() {
    BattleTool::Instance().m_IEventGroup.RemoveEvent(AvatarBattleEventType::playerDead,
                                                     EventCallBack(this, &VantorLikeGameFlow::OnPlayerDead));
    if (current.get() == this) current.reset();
}

eng::Task VantorLikeGameFlow::Enter() {
    VantorLikeGameLauncher* l = launcher.get();
    if (!l) {
        eng::logError("VantorLikeGameFlow: no launcher beside the flow");
        co_return;
    }
    if (GameAvatarValueConfig::instance().avatarPropertyConfigDic.empty()) GameAvatarValueConfig::instance().LoadTable();
    l->RefeshBattleManager();
    l->LoadBattleUIManager();
    SendRoomTitle(LanguageConfig::instance().GetText(TitleText));
    auto loaded = std::make_shared<bool>(false);
    l->tasks().start(l->LoadMap([loaded] { *loaded = true; }));
    while (!*loaded) co_await eng::nextFrame();
    VantorLikeGameMap* map = VantorLikeGameMap::currentMap.get();
    if (!map) co_return;
    const glm::vec3 begin = map->mapBeginPosTrans ? map->mapBeginPosTrans->transform().position() : map->transform().position();
    auto placed = std::make_shared<bool>(false);
    BattleTool::Instance().RefreshPlayer(begin, [placed](Avatar*) { *placed = true; });
    while (!*placed) co_await eng::nextFrame();
    BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::playerDead,
                                                  EventCallBack(this, &VantorLikeGameFlow::OnPlayerDead));
    if (BattleManager* manager = BattleManager::instance.get()) manager->SetCameraEularangle(0.f);
    map->EnableMapState();
    if (GamePages* pages = GamePages::Instance()) pages->SwitchLoadingMask(false);
    ExternalInput::Instance().enable = true;
}

void VantorLikeGameFlow::OnPlayerDead(EventInfos&) {
    if (m_leaving) return;
    m_leaving = true;
    tasks().start(AfterDeath());
}

eng::Task VantorLikeGameFlow::AfterDeath() {
    if (VantorLikeGameLauncher* l = launcher.get()) co_await l->RestartGame();
    co_await Leave();
}

void VantorLikeGameFlow::LeaveToMainGame() {
    if (m_leaving) return;
    m_leaving = true;
    tasks().start(Leave());
}

eng::Task VantorLikeGameFlow::Leave() {
    // Out of the contact call that asked for it before the battle goes.
    co_await eng::nextFrame();
    BattleTool::Instance().m_IEventGroup.RemoveEvent(AvatarBattleEventType::playerDead,
                                                     EventCallBack(this, &VantorLikeGameFlow::OnPlayerDead));
    if (VantorLikeGameMap* map = VantorLikeGameMap::currentMap.get()) {
        map->DisableEnableMapState();
        eng::Object::destroy(map->object()->root());
    }
    VantorLikeGameMap::currentMap.reset();
    if (VantorLikeGameLauncher* l = launcher.get())
        if (BattleManager* manager = l->m_manager.get()) {
            manager->object()->setActive(false);
            eng::Object::destroyImmediate(manager->object());
            l->m_manager.reset();
        }
    if (GamePages* pages = GamePages::Instance()) pages->CloseBattleUIManager();
    eng::Object::destroy(object()->root());
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterPlayerRoom);
}

void VantorLikeGameExit::onTriggerEnter(const eng::Contact& contact) {
    auto* agent = contact.object ? contact.object->getComponentInParent<KernoAgentSpace::KernoAvatarAgent>() : nullptr;
    if (!agent || !agent->m_avatar() || agent->m_avatar() != BattleTool::Instance().MainAvatar.get()) return;
    if (VantorLikeGameFlow* flow = VantorLikeGameFlow::current.get()) flow->LeaveToMainGame();
}
