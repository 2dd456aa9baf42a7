/*
 * Runs the rescue of the captive fairy as a chain of events and one timed task. The room-clear
 * event arms the trigger, the first contact after it requests the meeting dialogue, and the
 * StoryOver that follows starts UnlockProcess. That task plays the unlocking in real time, adds
 * the companion and saves the profile. Nothing can start before both the room is clear and a main
 * avatar exists, and firstTrigger keeps the meeting from being requested twice within one enable.
 */
#include "progression/story/Story_Fairy.h"

#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/event/GameEventType.h"
#include "core/input/ExternalInput.h"
#include "engine/anim/Animator.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/story/GameStory.h"
#include "progression/story/StoryScene.h"

ENG_REGISTER_COMPONENT(Story_Fairy, "Story_Fairy");

namespace {
EventCallBack clearOf(Story_Fairy* f) { return EventCallBack(f, &Story_Fairy::OnRoomClear); }
EventCallBack overOf(Story_Fairy* f) { return EventCallBack(f, &Story_Fairy::OnFirstMeertOver); }
} // namespace

void Story_Fairy::onEnable() {
    // Tested before any subscription: a fairy already helped switches its object off and never
    // listens for the room.
    if (PlayerInfoManager::Instance().IfGameStoryEventHappend(helpKey)) {
        object()->setActive(false);
        return;
    }
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::EnviromentClear, clearOf(this));
    firstTrigger = false;
}

void Story_Fairy::onDisable() {
    IEventGroup<GameEventType>& bus = BattleTool::Instance().m_GameEventGroup;
    bus.RemoveEvent(GameEventType::EnviromentClear, clearOf(this));
    // Not in the original list: a meeting cut short by leaving the room must not start the
    // unlock later on a fairy that is gone.
    bus.RemoveEvent(GameEventType::StoryOver, overOf(this));
    // OnRoomClear may have moved this object under the battle manager, where it would no longer go
    // away with the component's own object, so it is destroyed explicitly.
    if (eng::Object* f = fairy.get()) eng::Object::destroy(f);
}

void Story_Fairy::OnRoomClear(EventInfos&) {
    roomClear = true;
    BattleManager* manager = BattleManager::instance.get();
    if (eng::Object* f = fairy.get(); f && manager) f->setParent(manager->object(), true);
}

glm::vec3 Story_Fairy::WordsPos() const {
    eng::Animator* anim = targetAnima.get();
    if (anim && anim->object()->activeInHierarchy()) return anim->object()->transform().position();
    return StoryScene::FairyOrOrigin();
}

void Story_Fairy::onTriggerEnter(const eng::Contact&) {
    if (!roomClear || firstTrigger || !BattleTool::Instance().MainAvatar) return;
    // Set before the dispatch, so that another contact during the dialogue is turned away at the
    // test above.
    firstTrigger = true;
    IEventGroup<GameEventType>& bus = BattleTool::Instance().m_GameEventGroup;
    // Subscribed before the request goes out, so that a dialogue ending during the dispatch itself
    // would still be heard.
    bus.AddEvent(GameEventType::StoryOver, overOf(this));
    eng::Ref<Story_Fairy> self(this);
    GameStory::PosFunc pos = [self]() { return self ? self->WordsPos() : StoryScene::FairyOrOrigin(); };
    bus.Dispatch(GameEventType::StoryEvent, EventInfos{std::string("FirstMeetFeiry"), pos});
}

void Story_Fairy::OnFirstMeertOver(EventInfos&) {
    // The subscription serves one dialogue. UnlockProcess raises a second story event, and a
    // StoryOver after that one must not start the unlock again.
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::StoryOver, overOf(this));
    tasks().start(UnlockProcess(this));
}

// The steps run on real time: at 0 s input goes off and the lock is hidden, at 0.5 s the animation
// and "UnlockFeiry" start, and at 2.5 s the companion joins and input returns. The component can
// be destroyed during a wait, so self is read again after each one.
eng::Task Story_Fairy::UnlockProcess(eng::Ref<Story_Fairy> self) {
    Story_Fairy* s = self.get();
    if (!s) co_return;
    eng::Animator* anim = s->targetAnima.get();
    if (eng::Object* player = StoryScene::PlayerObject(); player && anim) {
        glm::vec3 d = player->transform().position() - anim->object()->transform().position();
        // Dropping the height keeps the fairy upright as she turns. With the player at (3, 1, 4)
        // and the fairy at (1, 2, 4), the direction (2, -1, 0) becomes (2, 0, 0).
        d.y = 0.f;
        anim->object()->transform().lookAlong(d);
    }
    ExternalInput::Instance().enable = false;
    if (eng::Object* lock = s->lockedGo.get()) lock->setActive(false);
    auto lockWait = eng::realSeconds(kLockWait);
    co_await lockWait;

    s = self.get();
    if (!s) co_return;
    if (eng::Animator* a = s->targetAnima.get()) a->play("LockOver");
    // The position is worked out at each call, so once the captive is hidden below, it comes from
    // the companion instead.
    GameStory::PosFunc pos = [self]() {
        Story_Fairy* f = self.get();
        return f ? f->WordsPos() : StoryScene::FairyOrOrigin();
    };
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::StoryEvent,
                                                     EventInfos{std::string("UnlockFeiry"), pos});
    auto unlockWait = eng::realSeconds(kUnlockWait);
    co_await unlockWait;

    s = self.get();
    if (!s) co_return;
    if (eng::Animator* a = s->targetAnima.get()) a->object()->setActive(false);
    if (BattleManager* manager = BattleManager::instance.get()) manager->AddFairy(nullptr);
    ExternalInput::Instance().enable = true;
    // Saved at once: the rescue never comes again, so a flag left for a later save would be
    // lost with a game closed before it, and every start would go back to the first battle.
    PlayerInfoManager& profile = PlayerInfoManager::Instance();
    profile.m_PlayerInfo.ifFirstBattleOver = true;
    profile.SaveData();
}

void Story_Fairy::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    if (auto it = f.find("lockedGo"); it != f.end()) lockedGo = ctx.object(*it);
    if (auto it = f.find("fairy"); it != f.end()) fairy = ctx.object(*it);
    if (auto it = f.find("targetAnima"); it != f.end()) targetAnima = ctx.component<eng::Animator>(*it);
}
