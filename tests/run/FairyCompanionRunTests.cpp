#include "RunFlowFixture.h"

#include "combat/agent/ColliderObjectAgent.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "progression/fairy/SceneObject_Fairy.h"
#include "progression/story/Story_Fairy.h"
#include "support/ObjectsNamed.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace {
// The fairy companion through the run on the shipped content: freed in the first battle, then
// at the player's side at every spawn after it.
class FairyCompanionRunTest : public RunFlowFixture {
protected:
    static SceneObject_Fairy* fairy() { return SceneObject_Fairy::Current(); }
    // Started, of the player's side, and near the player.
    static bool fairyBesidePlayer() {
        SceneObject_Fairy* f = fairy();
        Avatar* p = player();
        if (!f || !p || !f->fakeAvatar || f->curState != SceneObjectState::active) return false;
        glm::vec3 d = f->position() - p->position();
        d.y = 0.f;
        return f->ObjectCamp() == Camp::APC && glm::length(d) < 4.f;
    }
    // The first battle room cleared, the player at the seal and the meeting read to its end.
    void freeTheFairy() {
        Story_Fairy* story = eng::Scene::current().findObjectOfType<Story_Fairy>();
        ASSERT_TRUE(story) << "the first battle holds the captive fairy";
        auto& bus = BattleTool::Instance().m_GameEventGroup;
        bus.Dispatch(GameEventType::EnviromentClear);
        const eng::Transform& seal = story->object()->transform();
        player()->setPosition(seal.position() + seal.rotation() * glm::vec3(1.2f, 0.f, 0.f));
        ASSERT_TRUE(runUntil([&] { return story->FirstTrigger(); }, 40)) << "the player reaches the seal";
        EXPECT_TRUE(PlayerInfoManager::Instance().IfGameStoryEventHappend(Story_Fairy::helpKey));
        bus.Dispatch(GameEventType::StoryOver);
        ASSERT_TRUE(runUntil([&] { return fairy() != nullptr; }, 100)) << "the lock breaks and the fairy joins";
        EXPECT_TRUE(PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver);
    }
    static void touchExit(eng::Object* exit, Avatar* who) {
        auto* agent = exit->getComponent<ColliderObjectAgent>();
        ASSERT_TRUE(agent);
        agent->m_eventGroup.Dispatch(CColliderGameEvent::TriggerEnter, EventInfos{who->agent()});
    }
    // Enemies hit by the fairy's shots, counted on their own buses.
    int fairyHits = 0;
    void listenForFairyHits() {
        BattleTool::Instance().m_battle->ForeachAvatar([&](Avatar* a) {
            if (a->ObjectCamp() != Camp::Enemy) return;
            a->m_eventGroup.AddEvent(AvatarBattleEventType::avatarBeHitted, EventCallBack(this, &FairyCompanionRunTest::OnHit));
        });
    }
    void OnHit(EventInfos& infos) {
        SceneObject_Fairy* f = fairy();
        Avatar* const* by = GetInfo<Avatar*>(infos, 0);
        if (f && by && *by == f->fakeAvatar.get()) ++fairyHits;
    }
};
} // namespace

// Freed in the first battle, the fairy goes with the player's death and comes back with every
// spawn: at home and in the next map, where it shoots the monsters and at last gives itself for
// the player, leaving nothing behind.
TEST_F(FairyCompanionRunTest, TheFreedFairyFollowsThePlayerThroughDeathHomeAndTheNextMap) {
    makeLauncher(false);
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
    ASSERT_TRUE(runUntil([&] { return inMap(RoguelikeLauncher::FirstBattleMapID); }));
    EXPECT_FALSE(fairy()) << "still captive";
    freeTheFairy();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(runUntil([&] { return fairyBesidePlayer(); }, 40));

    eng::Ref<SceneObject> freed(fairy());
    player()->KillAvatar();
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }));
    EXPECT_FALSE(freed) << "the freed fairy went with the player";
    EXPECT_TRUE(runUntil([&] { return fairyBesidePlayer(); }, 40)) << "a new one came home with the player";

    RoguelikePlayerRoom* room = RoguelikePlayerRoom::curRoguelikePlayerRoom.get();
    ASSERT_TRUE(room && room->exitDoor_Rogue);
    ASSERT_TRUE(runUntil([&] { return bool(room->npcAvatar); }, 60));
    frames(2, 0.05);
    touchExit(room->exitDoor_Rogue.get(), player());
    ASSERT_TRUE(runUntil([&] { return inMap(RoguelikePlayerRoom::RogueMapID); }));
    EXPECT_TRUE(runUntil([&] { return fairyBesidePlayer(); }, 40)) << "and into the map";
    EXPECT_EQ(testing_support::objectsNamed("Fairy_Caster"), 1) << "one companion";

    // The monsters come; the fairy shoots them while the player stands.
    player()->m_property->MaxHp = 1000000;
    player()->m_property->Hp = 1000000.f;
    bool enemies = false;
    ASSERT_TRUE(runUntil([&] {
        BattleTool::Instance().m_battle->ForeachAvatar([&](Avatar* a) { enemies |= a->ObjectCamp() == Camp::Enemy; });
        return enemies;
    }, 200));
    listenForFairyHits();
    EXPECT_TRUE(runUntil([&] { return fairyHits > 0; }, 300)) << "the fairy fights";

    // A deadly blow: the fairy gives itself and the player lives on at full health.
    SceneObject_Fairy* f = fairy();
    ASSERT_TRUE(f);
    eng::Ref<SceneObject> companion(f);
    eng::Ref<eng::Object> model = f->m_go;
    eng::Ref<eng::Object> caster = f->fakeAvatar->m_go;
    AvatarProperty& hp = *player()->m_property;
    hp.ChangeHp(-2.f * static_cast<float>(hp.MaxHp));
    EXPECT_GT(hp.Hp, 0.f);
    // The highest hit points seen: a monster's blow may land in the frames after the heal.
    float highest = hp.Hp;
    ASSERT_TRUE(runUntil([&] { highest = std::max(highest, hp.Hp); return !companion; }, 60)) << "the sacrifice ends";
    frames(1, 0.05);
    highest = std::max(highest, hp.Hp);
    EXPECT_FLOAT_EQ(highest, static_cast<float>(hp.MaxHp));
    EXPECT_FALSE(fairy());
    EXPECT_FALSE(model) << "its model went";
    EXPECT_FALSE(caster) << "the node its shots started from went too";
    EXPECT_EQ(testing_support::objectsNamed("Fairy_Caster"), 0);
}

// A later start of the game: the saved profile knows the fairy was freed, and the first spawn
// brings it.
TEST_F(FairyCompanionRunTest, ARestartedGameHasTheFairyAtItsFirstSpawn) {
    {
        PlayerInfoManager& profile = PlayerInfoManager::Instance();
        profile.AddGameStoryEvent(Story_Fairy::helpKey);
        profile.m_PlayerInfo.ifFirstBattleOver = true;
        profile.SaveData();
    }
    PlayerInfoManager::ResetInstance();
    ASSERT_TRUE(PlayerInfoManager::Instance().IfGameStoryEventHappend(Story_Fairy::helpKey)) << "read back";

    makeLauncher(true);
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
    // From the first frame the player stands there, so does the fairy.
    bool playerAlone = false;
    ASSERT_TRUE(runUntil([&] {
        playerAlone |= player() && !fairy();
        return inHomeRoom();
    }));
    EXPECT_FALSE(playerAlone);
    EXPECT_TRUE(runUntil([&] { return fairyBesidePlayer(); }, 40));
    EXPECT_EQ(testing_support::objectsNamed("Fairy_Caster"), 1);
}

// The training ground brings the fairy along whether or not it has been freed, one of it.
TEST_F(FairyCompanionRunTest, TheTrainingGroundBringsOneFairyFreedOrNot) {
    for (bool freed : {false, true}) {
        SCOPED_TRACE(freed);
        if (freed) PlayerInfoManager::Instance().AddGameStoryEvent(Story_Fairy::helpKey);
        eng::Object* start = eng::Templates::instantiate("Scenes/TrainingStart");
        ASSERT_NE(start, nullptr);
        BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
        ASSERT_TRUE(runUntil([&] { return player() != nullptr; }, 50));
        frames(2, 0.02);
        EXPECT_TRUE(fairyBesidePlayer());
        int fairies = 0;
        BattleBase& battle = *BattleTool::Instance().m_battle;
        for (auto* list : {&battle.m_sceneObjectList, &battle.m_sceneObjectBuffer})
            for (SceneObject* o : *list) fairies += dynamic_cast<SceneObject_Fairy*>(o) && o->curState == SceneObjectState::active;
        EXPECT_EQ(fairies, 1);
        eng::Object::destroyImmediate(start);
        if (BattleManager* m = BattleManager::instance.get()) eng::Object::destroyImmediate(m->object());
        BattleTool::Instance().MainAvatar.reset();
        frames(1, 0.02);
    }
}
