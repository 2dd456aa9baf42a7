/*
 * Runs the first battle room from entry to the player's death. EnterPlayerRoom loads the room,
 * places the player, sets out the fixed monsters and then listens for the player's death, while
 * update keeps adding random monsters at the portal once the fixed ones are placed. Death starts a
 * delay, after which the room asks for the player room to be entered again and destroys the
 * current one. curRogueFirstBattleRoom names the room in play and is shared by these steps.
 */
#include "run/room/RoguelikeFirstBattleRoom.h"

#include "behaviour/ai/AIBase.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/audio/AudioManager.h"
#include "core/audio/GameAudioSource.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/language/LanguageConfig.h"
#include "core/resource/ResourcesManager.h"
#include "core/settings/PlayerSettings.h"
#include "engine/base/Log.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

ENG_REGISTER_COMPONENT(RoguelikeFirstBattleRoom, "RoguelikeFirstBattleRoom");

void RoguelikeFirstBattleRoom::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    if (fields.contains("beginTrans")) beginTrans = ctx.object(fields["beginTrans"]);
    f.get("camerYAngle", camerYAngle);
    f.get("addMonsterInterval", addMonsterInterval);
    if (fields.contains("portalTrans")) portalTrans = ctx.object(fields["portalTrans"]);
    // Each entry keeps its place in the list because IniteFixedMonster pairs fixedPosition[i] with
    // fixedMonsterID[i].
    if (fields.contains("fixedPosition") && fields["fixedPosition"].is_array())
        for (const auto& ref : fields["fixedPosition"]) fixedPosition.emplace_back(ctx.object(ref));
    f.get("fixedMonsterID", fixedMonsterID);
    f.get("randomMonsterID", randomMonsterID);
    f.get("bossID", bossID);
    f.get("playerDeadDelay", playerDeadDelay);
}

glm::vec3 RoguelikeFirstBattleRoom::BeginPos() const {
    eng::Object* begin = beginTrans.get();
    return begin ? begin->transform().position() : glm::vec3(0.f);
}

eng::Task RoguelikeFirstBattleRoom::EnterPlayerRoom(std::function<void(RoguelikeFirstBattleRoom*)> callback) {
    if (BattleManager* manager = BattleManager::instance.get()) {
        EventInfos infos{LanguageConfig::instance().GetText("PlayerRoomName")};
        manager->m_battleEventGroup.Dispatch(BattleEventType::OnBattleRoomChange, infos);
    }
    eng::Object* go = ResourcesManager::instance().LoadSceneTemplateSynchronous("DefaultMap/FirstBattleRoom");
    eng::Ref<RoguelikeFirstBattleRoom> room = go ? go->getComponent<RoguelikeFirstBattleRoom>() : nullptr;
    if (!room) {
        eng::logError("RoguelikeFirstBattleRoom->no room in DefaultMap/FirstBattleRoom");
        // On this path the callback is never called, so a caller cannot count on it to learn of a
        // failure.
        if (go) eng::Object::destroy(go);
        co_return;
    }
    co_await eng::nextFrame();
    // The room may have been destroyed during the frame's wait, so the Ref is read again before
    // use.
    RoguelikeFirstBattleRoom* r = room.get();
    if (!r) co_return;
    curRogueFirstBattleRoom = r;
    BattleManager* manager = BattleManager::instance.get();
    if (manager) manager->SetCameraEularangle(r->camerYAngle);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayLoopSound(GlobalSoundEffectConfig::config().playerRoomBgm, PlayerSettings::BgmVolume(),
                             [](GameAudioSource* s) {
                                 // The volume is read again on each update of the source, so a
                                 // changed setting is heard while the loop plays.
                                 s->SetUpdateFuc([](eng::AudioSource* source) { source->setVolume(PlayerSettings::BgmVolume()); });
                             });
    // Counting from now makes the first random monster wait a full interval, and enableAutoAdd
    // stays off until the fixed monsters are placed.
    r->lastAddMonsterFrame = BattleTool::Instance().currentFrame;
    r->enableAutoAdd = false;
    // The player comes before the monsters because AddMonster turns their hostility on MainAvatar.
    BattleTool::Instance().RefreshPlayer(r->BeginPos(), nullptr);
    if (callback) callback(r);
    // The callback may have destroyed the room, so it is looked up once more. Without a player, no
    // monsters are added and the death event is not subscribed to.
    r = room.get();
    if (!r || !BattleTool::Instance().MainAvatar.get()) co_return;
    r->IniteFixedMonster();
    BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::playerDead,
                                                  EventCallBack(r, &RoguelikeFirstBattleRoom::OnPlayerDead));
}

// Ids beyond the number of positions are ignored, and a position whose object is gone puts its
// monster at the origin.
void RoguelikeFirstBattleRoom::IniteFixedMonster() {
    for (size_t i = 0; i < fixedPosition.size(); ++i) {
        // A spot without its monster id is left empty.
        if (i >= fixedMonsterID.size()) break;
        eng::Object* spot = fixedPosition[i].get();
        AddMonster(fixedMonsterID[i], spot ? spot->transform().position() : glm::vec3(0.f));
    }
    enableAutoAdd = true;
}

void RoguelikeFirstBattleRoom::AddMonster(int monsterID, glm::vec3 pos) {
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) return;
    // The callback holds a Ref, not this, so it stays valid if it runs after the room is gone; the
    // monster is then still placed, but its death is not reported here.
    eng::Ref<RoguelikeFirstBattleRoom> self(this);
    manager->AddAvatar(monsterID, [self, pos](Avatar* avatar) {
        if (!avatar) return;
        avatar->setPosition(pos);
        if (RoguelikeFirstBattleRoom* r = self.get())
            avatar->m_eventGroup.AddEvent(AvatarBattleEventType::avatarDead, EventCallBack(r, &RoguelikeFirstBattleRoom::OnNPCDead));
        if (avatar->m_ai) avatar->m_ai->SetAvatarHostileValue(BattleTool::Instance().MainAvatar.get(), 99.f);
    });
}

void RoguelikeFirstBattleRoom::update() {
    if (!enableAutoAdd || randomMonsterID.empty()) return;
    const int frame = BattleTool::Instance().currentFrame;
    // The quotient is a number of battle frames and must be exceeded: at 300, a gap of 300 frames
    // still waits and 301 adds a monster.
    if (static_cast<float>(frame - lastAddMonsterFrame) <= addMonsterInterval / BattleBase::battleSyetemFrameRate) return;
    const int id = randomMonsterID[static_cast<size_t>(BattleTool::rng.range(static_cast<int>(randomMonsterID.size())))];
    eng::Object* portal = portalTrans.get();
    AddMonster(id, portal ? portal->transform().position() : glm::vec3(0.f));
    lastAddMonsterFrame = frame;
}

void RoguelikeFirstBattleRoom::OnPlayerDead(EventInfos&) {
    // Unsubscribed at the first death, so that another one cannot start a second delay. The
    // callback names the same object and method that EnterPlayerRoom added.
    BattleTool::Instance().m_IEventGroup.RemoveEvent(AvatarBattleEventType::playerDead,
                                                     EventCallBack(this, &RoguelikeFirstBattleRoom::OnPlayerDead));
    if (BattleManager* manager = BattleManager::instance.get())
        manager->delayEventGroup.AddDelayEvent(playerDeadDelay, EventCallBack(this, &RoguelikeFirstBattleRoom::OnDeadDelayOver));
}

void RoguelikeFirstBattleRoom::OnDeadDelayOver(EventInfos&) {
    eng::logInfo("RoguelikeFirstBattleRoom->AskEnterPlayerRoom");
    EventInfos none;
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterPlayerRoom, none);
    // EnterPlayerRoom sets the current room only after a frame's wait, so even if the dispatch
    // starts it at once, this still finds the old room and not the new one.
    if (RoguelikeFirstBattleRoom* room = curRogueFirstBattleRoom.get()) eng::Object::destroy(room->object());
}

void RoguelikeFirstBattleRoom::onDestroy() {
    // Covers a room destroyed while the player lives, which would otherwise leave a subscription
    // to a dead object.
    BattleTool::Instance().m_IEventGroup.RemoveEvent(AvatarBattleEventType::playerDead,
                                                     EventCallBack(this, &RoguelikeFirstBattleRoom::OnPlayerDead));
    // Cleared only if it still names this room, since a newer room may already have taken its
    // place.
    if (curRogueFirstBattleRoom.get() == this) curRogueFirstBattleRoom = nullptr;
}
