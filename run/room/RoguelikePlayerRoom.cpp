/*
 * Builds the home room, keeps it running and takes it down again. EnterPlayerRoom loads the
 * template, waits a frame, replaces the previous room, then wires the exits, schedules the
 * training dummy and starts the music before handing the room to its caller. The static
 * curRoguelikePlayerRoom is the shared state: the delayed spawn and the dummy's handlers look the
 * room up there instead of capturing it, so it has to be set before AddNpc can have an effect. The
 * exits only dispatch a request for a map. Leave takes back the listeners, the dummy, the picker
 * and the music.
 */
#include "run/room/RoguelikePlayerRoom.h"

#include "combat/agent/ColliderObjectAgent.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/audio/AudioManager.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/language/LanguageConfig.h"
#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "progression/profile/PlayerInfoManager.h"
#include "run/room/RoomTitle.h"

#include <string>

ENG_REGISTER_COMPONENT(RoguelikePlayerRoom, "RoguelikePlayerRoom");

namespace {
// The room's static handlers as bus listeners; one copy each, so that removal finds them.
EventCallBack& playBgmCallback() {
    static EventCallBack cb{[](EventInfos& i) { RoguelikePlayerRoom::PlayBgm(i); }};
    return cb;
}

// Looks the text up at each call, so sending it again after a language change shows the title in
// the new language.
void sendTitle() { SendRoomTitle(LanguageConfig::instance().GetText("PlayerRoomName")); }

float bgmVolume() { return PlayerInfoManager::Instance().m_PlayerInfo.bgmVolum; }
} // namespace

void RoguelikePlayerRoom::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Component::load(fields, ctx);
    eng::Fields f(fields, ctx.name);
    f.get("camerYAngle", camerYAngle);
    // An absent field leaves the reference empty without a word; a field that is there but names
    // no node is logged and also ends up empty. Code using these nodes therefore has to test them.
    auto node = [&](const char* key, eng::Ref<eng::Object>& out) {
        if (const nlohmann::json* v = f.find(key)) {
            out = ctx.object(*v);
            if (!out) eng::logError("{}: {} names no node", ctx.name, key);
        }
    };
    node("npcPos", npcPos);
    node("beginTrans", beginTrans);
    node("exitDoor_Rogue", exitDoor_Rogue);
    node("exitDoor_TheEndlessSea", exitDoor_TheEndlessSea);
    node("mapPicker", mapPicker);
    node("firstBattlePortal", firstBattlePortal);
}

// The callback runs last, when the room is already current and wired. It is not called when the
// template lacks the component or the room is gone after the wait, so a caller must not count on
// it.
eng::Task RoguelikePlayerRoom::EnterPlayerRoom(std::function<void(RoguelikePlayerRoom*)> callback) {
    sendTitle();
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.Dispatch(BattleEventType::OnBattleRoomChange);
    eng::Object* go = ResourcesManager::instance().LoadSceneTemplateSynchronous(TemplatePath);
    eng::Ref<RoguelikePlayerRoom> room(go ? go->getComponent<RoguelikePlayerRoom>() : nullptr);
    if (!room) {
        eng::logError("EnterPlayerRoom: {} has no RoguelikePlayerRoom", TemplatePath);
        if (go) eng::Object::destroy(go);
        co_return;
    }
    // The room is held through a Ref across this wait, because it can be destroyed before the task
    // goes on; the raw pointer is taken only afterwards.
    co_await eng::nextFrame();
    RoguelikePlayerRoom* self = room.get();
    if (!self) co_return;

    if (RoguelikePlayerRoom* old = curRoguelikePlayerRoom.get(); old && old != self) eng::Object::destroy(old->object());
    curRoguelikePlayerRoom = self;
    // The way back into the first battle stands only while that battle is not won.
    if (eng::Object* portal = self->firstBattlePortal.get())
        portal->setActive(!PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver);
    self->RefreshRoomEvent();
    // Needs curRoguelikePlayerRoom set above: the delayed spawn gives up when no home room is
    // current.
    AddNpc();
    if (BattleManager* manager = BattleManager::instance.get()) manager->SetCameraEularangle(self->camerYAngle);
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::ChangeBgm, playBgmCallback());
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayLoopSound(GlobalSoundEffectConfig::config().playerRoomBgm, bgmVolume());
    if (callback) callback(self);
}

// Without a beginTrans node the room's own position serves as the start. update also sends a
// fallen player here.
glm::vec3 RoguelikePlayerRoom::BeginPos() const {
    return beginTrans ? beginTrans->transform().position() : transform().position();
}

void RoguelikePlayerRoom::RefreshRoomEvent() {
    auto wire = [this](eng::Object* exit, int mapID) {
        if (!exit) return;
        // An agent already on the exit is reused, so a second one is added only where the template
        // has none.
        auto* agent = exit->getComponent<ColliderObjectAgent>();
        if (!agent) agent = exit->addComponent<ColliderObjectAgent>();
        agent->RefreshAgent(nullptr);
        // The binding's name carries the map ID, giving "exit1001" and "exit1100", so the two
        // handlers of this one room stay distinct.
        agent->m_eventGroup.AddEvent(
            CColliderGameEvent::TriggerEnter,
            EventCallBack::Bind(this, "exit" + std::to_string(mapID),
                                [this, mapID](EventInfos& infos) { OnExitEntered(infos, mapID); }));
    };
    wire(exitDoor_Rogue.get(), RogueMapID);
    wire(exitDoor_TheEndlessSea.get(), TheEndlessSeaMapID);
}

// Expects the entering agent as info 0; with a missing or null agent, or no main avatar, nothing
// happens. An ID other than RogueMapID leads to the endless sea request.
void RoguelikePlayerRoom::OnExitEntered(EventInfos& infos, int mapID) {
    // Only the player leaves: a dummy pushed into an exit stays home.
    auto* const* agent = GetInfo<KernoAgentSpace::KernoAvatarAgent*>(infos, 0);
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (!agent || !*agent || !player || (*agent)->m_avatar() != player) return;
    if (mapID == RogueMapID) OpenBattleMap();
    else OpenTheEndlessSeaMap();
}

void RoguelikePlayerRoom::OpenBattleMap() {
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterBattleMap, EventInfos{RogueMapID});
}

void RoguelikePlayerRoom::OpenTheEndlessSeaMap() {
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterBattleMap, EventInfos{TheEndlessSeaMapID});
}

// Only hides the picker, so it can be shown again; Leave is what destroys it.
void RoguelikePlayerRoom::CloseBattleMap() {
    if (eng::Object* picker = mapPicker.get()) picker->setActive(false);
}

void RoguelikePlayerRoom::AddNpc() {
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) return;
    // The checks are made when the second has passed, not when the dummy is asked for. A room left
    // in the meantime gets no dummy, and if another home room has become current, the dummy is
    // made for that one.
    manager->delayEventGroup.AddDelayEvent(1.f, EventCallBack([](EventInfos&) {
        BattleManager* m = BattleManager::instance.get();
        if (!m || !curRoguelikePlayerRoom) return;
        m->AddAvatar(GlobalValuePropertyConfig::config().playerRoomNpcID, [](Avatar* avatar) {
            RoguelikePlayerRoom* room = curRoguelikePlayerRoom.get();
            if (!avatar) return;
            // Zero marks the new dummy as not yet hit, so its first health change starts the
            // timing.
            if (room) room->beginHitNPCTime = 0;
            if (room && room->npcPos) {
                avatar->setPosition(room->npcPos->transform().position());
                if (auto* agent = avatar->agent()) agent->transform().setRotation(room->npcPos->transform().rotation());
            }
            if (room) room->npcAvatar = avatar;
            avatar->m_eventGroup.AddEvent(AvatarBattleEventType::avatarDead, EventCallBack(&OnNPCDead));
            avatar->m_eventGroup.AddEvent(AvatarBattleEventType::hpChange, EventCallBack(&OnNpcHpChange));
        });
    }));
}

// Only the first change after a reset is stamped; later hits find a value other than 0 and leave
// it, so the span covers the whole fight.
void RoguelikePlayerRoom::OnNpcHpChange(EventInfos&) {
    RoguelikePlayerRoom* room = curRoguelikePlayerRoom.get();
    if (room && room->beginHitNPCTime == 0) room->beginHitNPCTime = BattleTool::Instance().currentFrame;
}

void RoguelikePlayerRoom::OnNPCDead(EventInfos&) {
    RoguelikePlayerRoom* room = curRoguelikePlayerRoom.get();
    const int began = room ? room->beginHitNPCTime : 0;
    // Despite its name the factor is used as seconds per frame: a first hit at frame 100 and death
    // at frame 400 give 300 times that value.
    const float seconds = BattleBase::battleSyetemFrameRate * static_cast<float>(BattleTool::Instance().currentFrame - began);
    eng::logError("Kill NPC:{}", seconds);
    if (room) room->beginHitNPCTime = 0;
    // Asks for the next dummy, so a killed one is followed by another a second later as long as a
    // home room is current.
    AddNpc();
}

void RoguelikePlayerRoom::PlayBgm(EventInfos&) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    const std::string& bgm = GlobalSoundEffectConfig::config().playerRoomBgm;
    // The loop is stopped before it is started again, so that it plays with the volume the profile
    // holds now.
    audio->StopLoopSound(bgm);
    audio->PlayLoopSound(bgm, bgmVolume());
}

void RoguelikePlayerRoom::OnLanguageChange(EventInfos&) { sendTitle(); }

void RoguelikePlayerRoom::onEnable() {
    // Arms Leave again, so a room that was disabled and enabled once more is also cleaned up the
    // next time.
    m_left = false;
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::LanguageChange,
                                                     EventCallBack(this, &RoguelikePlayerRoom::OnLanguageChange));
}

void RoguelikePlayerRoom::update() {
    if (Avatar* npc = npcAvatar.get(); npc && npcPos) {
        const glm::vec3 home = npcPos->transform().position();
        const glm::vec3 at = npc->position();
        // More than 20 units away or below height 3 the dummy is set back; at exactly 20 it stays.
        // The npcPos node, like the player's start, must stand at height 3 or higher, or the
        // avatar would be put back on every update.
        if (glm::distance(at, home) > 20.f || at.y < 3.f) npc->setPosition(home);
    }
    // The player's fall is caught whether or not the room has a place for the dummy.
    if (Avatar* player = BattleTool::Instance().MainAvatar.get(); player && player->position().y < 3.f)
        if (BattleManager* manager = BattleManager::instance.get())
            manager->RefreshPlayerPos(BeginPos(), false, "", 0.f, nullptr);
}

// Reached from both onDisable and onDestroy; m_left lets only the first of them do the work. What
// is removed here must match the callbacks that onEnable and EnterPlayerRoom registered.
void RoguelikePlayerRoom::Leave() {
    if (m_left) return;
    m_left = true;
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::LanguageChange,
                                                        EventCallBack(this, &RoguelikePlayerRoom::OnLanguageChange));
    // The dummy is only marked for removal here, and the reference is dropped so that update no
    // longer moves it.
    if (Avatar* npc = npcAvatar.get()) npc->curState = SceneObjectState::needRemove;
    npcAvatar.reset();
    // The picker goes at once: hidden now (no more input this frame), its object at the frame's end.
    if (eng::Object* picker = mapPicker.get()) {
        picker->setActive(false);
        eng::Object::destroy(picker);
    }
    mapPicker.reset();
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::ChangeBgm, playBgmCallback());
    if (AudioManager* audio = AudioManager::Instance()) audio->StopLoopSound(GlobalSoundEffectConfig::config().playerRoomBgm);
    // A room destroyed late must not forget the room that replaced it.
    if (curRoguelikePlayerRoom.get() == this) curRoguelikePlayerRoom.reset();
}

void RoguelikePlayerRoom::onDisable() { Leave(); }
void RoguelikePlayerRoom::onDestroy() { Leave(); }
