/*
 * Leads from the home room to a floor and back, leaving rooms, battle and player to the launcher.
 * The home room's triggers reach the flow through its static current reference. Entering a floor
 * ends later in a callback, while death and leaving run as tasks on the flow. inDungeon blocks a
 * second entry until EnterHome has run again, and m_leaving blocks entry, restart and a second
 * exit once the way out has begun.
 */
#include "run/dungeon/OmbrelDungeonFlow.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/display/GamePages.h"
#include "core/language/LanguageConfig.h"
#include "core/input/ExternalInput.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/Contact.h"
#include "engine/resource/Fields.h"
#include "run/dungeon/OmbrelDungeonGeneration.h"
#include "run/dungeon/OmbrelLikeLauncher.h"
#include "run/dungeon/OmbrelRoom.h"
#include "run/launcher/RunForms.h"
#include "run/room/RoomTitle.h"

ENG_REGISTER_COMPONENT(OmbrelDungeonFlow, "OmbrelDungeonFlow");
ENG_REGISTER_COMPONENT(OmbrelDungeonPortal, "OmbrelDungeonPortal");

namespace {
// Only the initialiser matters: it registers the start template under the map id during static
// initialisation.
[[maybe_unused]] const bool registered = RunForms::Add(OmbrelDungeonFlow::MapID, OmbrelDungeonFlow::StartTemplate);

// The touching object may be a child of the avatar, so the agent is sought up its parents.
// Comparing with MainAvatar keeps other avatars from working the portals; a null object or one
// without an agent gives false.
bool isPlayer(eng::Object* o) {
    auto* agent = o ? o->getComponentInParent<KernoAgentSpace::KernoAvatarAgent>() : nullptr;
    Avatar* avatar = agent ? agent->m_avatar() : nullptr;
    return avatar && avatar == BattleTool::Instance().MainAvatar.get();
}
} // namespace

void OmbrelDungeonFlow::awake() {
    current = this;
    if (!launcher) launcher = object()->getComponent<OmbrelLikeLauncher>();
}

void OmbrelDungeonFlow::start() { EnterHome(); }

void OmbrelDungeonFlow::onDestroy() {
    BattleTool::Instance().m_IEventGroup.RemoveEvent(AvatarBattleEventType::playerDead,
                                                     EventCallBack(this, &OmbrelDungeonFlow::OnPlayerDead));
    // Another flow may have set current in its own awake by now, and that one must stay.
    if (current.get() == this) current.reset();
}

// Used at the start and again after a death, so it also undoes what a floor may have left:
// inDungeon set, the loading mask up and the input switched off.
void OmbrelDungeonFlow::EnterHome() {
    OmbrelLikeLauncher* l = launcher.get();
    if (!l) {
        eng::logError("OmbrelDungeonFlow: no launcher beside the flow");
        return;
    }
    inDungeon = false;
    // The main game reads the avatar table on its way in; a scene that starts here reads it now.
    if (GameAvatarValueConfig::instance().avatarPropertyConfigDic.empty()) GameAvatarValueConfig::instance().LoadTable();
    l->EnablePlayerRoom();
    l->LoadBattleUIManager();
    SendRoomTitle(LanguageConfig::instance().GetText(TitleText));
    auto& avatars = BattleTool::Instance().m_IEventGroup;
    avatars.AddEvent(AvatarBattleEventType::playerDead, EventCallBack(this, &OmbrelDungeonFlow::OnPlayerDead));
    if (GamePages* pages = GamePages::Instance()) pages->SwitchLoadingMask(false);
    ExternalInput::Instance().enable = true;
}

void OmbrelDungeonFlow::EnterDungeon() {
    OmbrelLikeLauncher* l = launcher.get();
    if (!l || inDungeon || m_leaving) return;
    inDungeon = true;
    l->LoadOmbrelDungeonGeneration();
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.AddEvent(BattleEventType::OnBattleFloorOver,
                                             EventCallBack(l, &OmbrelLikeLauncher::OnBattleFloorOver));
    // The floor is finished in a later frame, so the callback holds a Ref and looks everything up
    // anew. It runs before GenerateOmbrelMap lifts the screen mask, which covers the jump out of
    // the home room.
    eng::Ref<OmbrelLikeLauncher> ref(l);
    l->IniteFloorInfo([ref] {
        OmbrelLikeLauncher* launcher = ref.get();
        OmbrelDungeonGeneration* g = launcher ? launcher->roomGeneration.get() : nullptr;
        OmbrelRoom* start = g ? g->currentRoom.get() : nullptr;
        if (start)
            if (Avatar* player = BattleTool::Instance().MainAvatar.get()) player->setPosition(start->CenterPos());
        // The home room stands at the grid's corner: its walls and its way back would stand in
        // the floor's first cell. A death or the way home loads it afresh.
        if (launcher)
            if (eng::Object* home = launcher->m_playerRoom.get()) home->setActive(false);
        if (BattleManager* manager = BattleManager::instance.get()) manager->SetCameraEularangle(CameraYaw);
        BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::RefreshMainCamera);
    });
}

void OmbrelDungeonFlow::OnPlayerDead(EventInfos&) {
    if (m_leaving) return;
    tasks().start(Restart());
}

eng::Task OmbrelDungeonFlow::Restart() {
    OmbrelLikeLauncher* l = launcher.get();
    if (!l) co_return;
    // EnterHome must wait for the whole of RestartGame, which destroys the battle manager on its
    // way and would otherwise take away what EnterHome sets up.
    eng::Task restart = l->RestartGame();
    co_await restart;
    EnterHome();
}

void OmbrelDungeonFlow::LeaveToMainGame() {
    if (m_leaving) return;
    // Not set back anywhere, since Leave ends by destroying the flow's own object.
    m_leaving = true;
    tasks().start(Leave());
}

eng::Task OmbrelDungeonFlow::Leave() {
    // Out of the contact call that asked for it before the battle goes.
    co_await eng::nextFrame();
    BattleTool::Instance().m_IEventGroup.RemoveEvent(AvatarBattleEventType::playerDead,
                                                     EventCallBack(this, &OmbrelDungeonFlow::OnPlayerDead));
    if (OmbrelLikeLauncher* l = launcher.get()) {
        l->DisableBattle();
        if (eng::Object* room = l->m_playerRoom.get()) eng::Object::destroy(room);
        // DisableBattle only clears the generator, which was loaded from its own template, so its
        // root is destroyed here.
        if (OmbrelDungeonGeneration* g = l->roomGeneration.get()) eng::Object::destroy(g->object()->root());
    }
    // Await nothing between this and the dispatch: the task is run by a component on the object
    // being destroyed.
    eng::Object::destroy(object()->root());
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterPlayerRoom);
}

void OmbrelDungeonPortal::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("action", action);
}

void OmbrelDungeonPortal::onTriggerEnter(const eng::Contact& contact) {
    if (!isPlayer(contact.object)) return;
    OmbrelDungeonFlow* flow = OmbrelDungeonFlow::current.get();
    if (!flow) return;
    if (action == 0) flow->EnterDungeon();
    else flow->LeaveToMainGame();
}
