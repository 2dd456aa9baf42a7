/*
 * Runs a visit to an open map from loading to the way home. The flow's start leads to Enter, which
 * has the launcher prepare the battle and load a map, places the player and then opens the
 * controls. The player's death or contact with the exit ends the visit through Leave, which takes
 * down map, battle manager and pages before it asks for the player's room. The launcher and the
 * flow find the loaded map through VantorLikeGameMap::currentMap, and the exit finds the flow
 * through its static current. m_leaving lets only the first request to leave through.
 */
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
#include "core/resource/ResPackPathConfig.h"
#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/object/Template.h"
#include "engine/physics/Contact.h"
#include "engine/resource/Fields.h"
#include "run/launcher/RunForms.h"
#include "run/room/RoomTitle.h"
#include "run/openmap/VantorLikeGameMap.h"
#include "run/openmap/VantorLikeGamePlayerArchive.h"

#include <cctype>
#include <memory>
#include <string_view>
#include <vector>

ENG_REGISTER_COMPONENT(VantorLikeGameLauncher, "VantorLikeGameLauncher");
ENG_REGISTER_COMPONENT(VantorLikeGameFlow, "VantorLikeGameFlow");
ENG_REGISTER_COMPONENT(VantorLikeGameExit, "VantorLikeGameExit");

namespace {
// The initializer does the work: it ties the map id to the start template during static
// initialization, before any code asks for it. The variable itself is not read.
[[maybe_unused]] const bool vantorLikeGameLauncherRegistered = RunForms::Add(VantorLikeGameFlow::MapID, VantorLikeGameFlow::StartTemplate);
} // namespace

void VantorLikeGameLauncher::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    GameLauncher::load(fields, ctx);
    eng::Fields f(fields, ctx.name);
    // The path serves twice: as the map to fall back on and, through MapsFolder, as the folder
    // that a stored map path has to lie in.
    f.get("firstMapPath", firstMapPath);
}

// The event group belongs to the BattleTool singleton and not to this object, so the callback
// added by RefreshPlayer has to be taken out before the launcher is gone. Object and method must
// match those given to AddEvent.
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
    // Without the pages there is no battle UI, and m_BattleUIManager keeps its value.
    if (!pages) return;
    pages->ResetBattleUIManager();
    pages->FadeInBattleUI(0.01f, nullptr);
    m_BattleUIManager = true;
}

eng::Task VantorLikeGameLauncher::LoadMap(std::function<void()> callBack) {
    if (VantorLikeGameMap* old = VantorLikeGameMap::currentMap.get()) eng::Object::destroyImmediate(old->object()->root());
    // The wait below ends as soon as currentMap is set, so a reference to the old map would pass
    // for the new one.
    VantorLikeGameMap::currentMap.reset();
    // The stored record's map when it names one of the maps, then firstMapPath.
    std::vector<std::string> paths;
    std::string stored;
    if (VantorLikeGamePlayerArchive::Instance().GetCurrentMapPath(stored)) {
        if (IsMapPath(stored)) paths.push_back(stored);
        else
            eng::logError("VantorLikeGameLauncher: the stored map {} is not a name in the maps' folder \"{}\"; \"{}\" "
                          "is loaded",
                          eng::jsonExcerpt(nlohmann::json(stored), 80), MapsFolder(), firstMapPath);
    }
    // Builds the order of attempts. A stored "Maps/B" with firstMapPath "Maps/A" gives B, then A;
    // a stored "Maps/A" gives A alone, so the same map is not tried twice.
    if (paths.empty() || paths.front() != firstMapPath) paths.push_back(firstMapPath);
    for (const std::string& path : paths) {
        eng::Ref<eng::Object> root(InstantiateMap(path));
        if (root) {
            // The map registers itself when it is enabled.
            eng::Task wait = WaitForContent([] { return bool(VantorLikeGameMap::currentMap); },
                                            "the open map \"" + path + "\"", "it is taken away");
            co_await wait;
            if (VantorLikeGameMap::currentMap) break;
            // A map that did not register in time is removed before the next attempt, so that it
            // cannot become the current map beside its replacement. The reference is asked again
            // because the object may have gone during the wait.
            if (eng::Object* o = root.get()) eng::Object::destroyImmediate(o);
        }
        if (path != firstMapPath) eng::logError("VantorLikeGameLauncher: \"{}\" is loaded instead", firstMapPath);
    }
    if (!VantorLikeGameMap::currentMap) eng::logError("VantorLikeGameLauncher: no open map could be loaded");
    // Called with or without a map, so that a waiting caller goes on; it has to look at currentMap
    // to learn the result.
    if (callBack) callBack();
}

// "Maps/Forest/A" gives "Maps/Forest". A path without a slash gives an empty folder, and IsMapPath
// then checks the whole stored path as a name.
std::string VantorLikeGameLauncher::MapsFolder() const {
    const size_t slash = firstMapPath.rfind('/');
    return slash == std::string::npos ? std::string() : firstMapPath.substr(0, slash);
}

// Decides whether a path from the stored record may be loaded. With the folder "Maps", "Maps/Cave"
// and "Maps/North/Cave" pass, while "Maps/", "Maps//Cave" and "Maps/../Cave" do not.
bool VantorLikeGameLauncher::IsMapPath(const std::string& path) const {
    constexpr size_t kMaxName = 128;
    const std::string folder = MapsFolder();
    if (path.size() > kMaxName) return false;
    std::string_view rest(path);
    if (!folder.empty()) {
        // The character after the folder must be a slash, or "MapsOld/Cave" would count as lying
        // in "Maps". The size test comes first, so that the index stays inside the path.
        if (!rest.starts_with(folder) || rest.size() <= folder.size() || rest[folder.size()] != '/') return false;
        rest.remove_prefix(folder.size() + 1);
    }
    // Plain names: letters, digits, '_' and '-' between single slashes.
    bool segmentEmpty = true;
    for (char c : rest) {
        if (c == '/') {
            // A slash with no name before it is refused, which covers a leading slash and two in a
            // row. A trailing slash, or nothing at all after the folder, is caught by the final
            // return.
            if (segmentEmpty) return false;
            segmentEmpty = true;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') {
            segmentEmpty = false;
        } else {
            return false;
        }
    }
    return !segmentEmpty;
}

// Answers an active map object, or null after logging the reason, in which case no copy is left
// behind.
eng::Object* VantorLikeGameLauncher::InstantiateMap(const std::string& path) {
    auto& resources = ResourcesManager::instance();
    auto tpl = resources.LoadAssetGroupSynchronous(path, Utility::ResPackPathConfig::path_AB_SceneRoot);
    // Made inactive: nothing of a template that is not a map runs.
    eng::Object* o = tpl ? resources.Instantiate(tpl, nullptr, false) : nullptr;
    if (!o) {
        eng::logError("VantorLikeGameLauncher: no map template \"{}\"", path);
        return nullptr;
    }
    // The search has to include inactive objects, since the copy has not been activated yet.
    if (!o->getComponentInChildren<VantorLikeGameMap>(true)) {
        eng::logError("VantorLikeGameLauncher: the template \"{}\" is not a map", path);
        eng::Object::destroyImmediate(o);
        return nullptr;
    }
    // Comes after the check because activation is what lets the map enable itself and register as
    // currentMap, which LoadMap waits for.
    o->setActive(true);
    return o;
}

// An event callback cannot wait, so the delayed restart runs as a task of the launcher.
void VantorLikeGameLauncher::OnPlayerAvatarDead(EventInfos&) { tasks().start(RestartGame()); }

eng::Task VantorLikeGameLauncher::RestartGame() {
    co_await eng::seconds(2.0);
    // The battle is looked up after the two seconds, since it may have changed or gone by then. It
    // is locked before DisableBattle takes it down.
    if (BattleBase* battle = BattleTool::Instance().m_battle.get()) battle->ifLocked = true;
    DisableBattle();
    eng::Task enable = EnableBattle();
    co_await enable;
}

// ---- flow ----

void VantorLikeGameFlow::awake() {
    current = this;
    // A launcher that is set already is kept; otherwise the one on the same object is taken.
    if (!launcher) launcher = object()->getComponent<VantorLikeGameLauncher>();
}

void VantorLikeGameFlow::start() { tasks().start(Enter()); }

void VantorLikeGameFlow::onDestroy() {
    BattleTool::Instance().m_IEventGroup.RemoveEvent(AvatarBattleEventType::playerDead,
                                                     EventCallBack(this, &VantorLikeGameFlow::OnPlayerDead));
    // Cleared only while it still names this flow. If another flow has become current in its
    // awake, the late destruction of this one must not remove it.
    if (current.get() == this) current.reset();
}

// The order matters: the battle manager and its UI come before the map, the map before the player,
// whose position it supplies, and the controls come last. The launcher's pointer is used only
// before the first wait.
eng::Task VantorLikeGameFlow::Enter() {
    VantorLikeGameLauncher* l = launcher.get();
    if (!l) {
        eng::logError("VantorLikeGameFlow: no launcher beside the flow");
        co_return;
    }
    // Loaded only when empty, so a table that is already in memory is not read again.
    if (GameAvatarValueConfig::instance().avatarPropertyConfigDic.empty()) GameAvatarValueConfig::instance().LoadTable();
    l->RefeshBattleManager();
    l->LoadBattleUIManager();
    SendRoomTitle(LanguageConfig::instance().GetText(TitleText));
    auto loaded = std::make_shared<bool>(false);
    l->tasks().start(l->LoadMap([loaded] { *loaded = true; }));
    {
        eng::Task wait = GameLauncher::WaitForContent([loaded] { return *loaded; }, "the open map", "back home");
        co_await wait;
    }
    // Looked up after the wait and not taken from the callback, because LoadMap also calls back
    // when no map could be loaded.
    VantorLikeGameMap* map = VantorLikeGameMap::currentMap.get();
    if (!map) {
        eng::logError("VantorLikeGameFlow: there is no map to play; back home");
        LeaveToMainGame();
        co_return;
    }
    // A map without a begin transform starts the player at its own position.
    const glm::vec3 begin = map->mapBeginPosTrans ? map->mapBeginPosTrans->transform().position() : map->transform().position();
    auto placed = std::make_shared<bool>(false);
    BattleTool::Instance().RefreshPlayer(begin, [placed](Avatar*) { *placed = true; });
    {
        eng::Task wait = GameLauncher::WaitForContent([placed] { return *placed; }, "the player", "the map starts without one");
        co_await wait;
    }
    // Added only once the wait for the player is over, so a death event sent during loading does
    // not start the way home.
    BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::playerDead,
                                                  EventCallBack(this, &VantorLikeGameFlow::OnPlayerDead));
    if (BattleManager* manager = BattleManager::instance.get()) manager->SetCameraEularangle(0.f);
    map->EnableMapState();
    // The loading mask goes only after the map state is enabled, and input is switched on last, so
    // the player cannot act behind the mask.
    if (GamePages* pages = GamePages::Instance()) pages->SwitchLoadingMask(false);
    ExternalInput::Instance().enable = true;
}

// Sets m_leaving at once, before the restart delay, so touching the exit during those seconds does
// not start a second Leave.
void VantorLikeGameFlow::OnPlayerDead(EventInfos&) {
    if (m_leaving) return;
    m_leaving = true;
    tasks().start(AfterDeath());
}

eng::Task VantorLikeGameFlow::AfterDeath() {
    if (VantorLikeGameLauncher* l = launcher.get()) {
        eng::Task restart = l->RestartGame();
        co_await restart;
    }
    // Calls Leave directly: LeaveToMainGame would return at once, because m_leaving was set when
    // the death was reported.
    eng::Task leave = Leave();
    co_await leave;
}

// The entry for leaving without a death, used by the exit and by Enter when there is no map.
// Repeated calls do nothing.
void VantorLikeGameFlow::LeaveToMainGame() {
    if (m_leaving) return;
    m_leaving = true;
    tasks().start(Leave());
}

eng::Task VantorLikeGameFlow::Leave() {
    // Out of the contact call that asked for it before the battle goes.
    co_await eng::nextFrame();
    // Removed before the battle is taken down, so that a death reported during the teardown does
    // not reach this flow.
    BattleTool::Instance().m_IEventGroup.RemoveEvent(AvatarBattleEventType::playerDead,
                                                     EventCallBack(this, &VantorLikeGameFlow::OnPlayerDead));
    if (VantorLikeGameMap* map = VantorLikeGameMap::currentMap.get()) {
        map->DisableEnableMapState();
        eng::Object::destroy(map->object()->root());
    }
    VantorLikeGameMap::currentMap.reset();
    if (VantorLikeGameLauncher* l = launcher.get())
        if (BattleManager* manager = BattleManager::instance.get()) {
            // Deactivated first, then destroyed at once, so the battle manager is gone before the
            // player's room is requested below.
            manager->object()->setActive(false);
            eng::Object::destroyImmediate(manager->object());
            l->m_manager.reset();
        }
    if (GamePages* pages = GamePages::Instance()) pages->CloseBattleUIManager();
    // Uses destroy and not destroyImmediate: this task belongs to the flow under that root and
    // still has the event to send.
    eng::Object::destroy(object()->root());
    // Sent last, so that whoever answers it finds no current open map and no battle UI of this
    // visit.
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterPlayerRoom);
}

void VantorLikeGameExit::onTriggerEnter(const eng::Contact& contact) {
    auto* agent = contact.object ? contact.object->getComponentInParent<KernoAgentSpace::KernoAvatarAgent>() : nullptr;
    // Only the main avatar opens the way home; monsters and other objects are ignored. The test
    // for a missing avatar is needed as well: with no main avatar either, two null pointers would
    // compare equal and let the contact through.
    if (!agent || !agent->m_avatar() || agent->m_avatar() != BattleTool::Instance().MainAvatar.get()) return;
    if (VantorLikeGameFlow* flow = VantorLikeGameFlow::current.get()) flow->LeaveToMainGame();
}
