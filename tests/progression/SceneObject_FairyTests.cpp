/*
 * Checks the companion fairy from spawn to removal: where it stands, the forces that move it, the
 * one deadly blow it turns aside, and what it leaves behind. Events on the battle's bus drive much
 * of it, such as the player's death or a camera refresh. Battle steps move the fairy and let the
 * battle drop it, while plain frames run the timed sacrifice and finish the destruction of
 * objects. Tests of removal therefore often need both before they count what is left.
 */
#include "FairyFixture.h"

#include "combat/avatar/GameAvatarValueConfig.h"
#include "support/ObjectsNamed.h"

#include "effects/framework/EffectBase.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "progression/story/GameStory.h"

namespace {
// Looks in the battle's object list and in its buffer, since an object may be in either. The
// pointer is only compared, so it may belong to a fairy that is already destroyed.
bool holds(const BattleBase& battle, const SceneObject* o) {
    for (const auto& s : battle.m_sceneObjectList)
        if (s == o) return true;
    for (const auto& s : battle.m_sceneObjectBuffer)
        if (s == o) return true;
    return false;
}
} // namespace

TEST_F(FairyFixture, StartPlacesTheFairyAtTheFollowPointOnThePlayersSide) {
    player->m_go->transform().setEulerAngles({0, 90, 0}); // facing +x: right is -z
    SceneObject_Fairy* f = spawn();
    EXPECT_EQ(f->ObjectCamp(), Camp::APC);
    EXPECT_EQ(manager->PlayerFairy.get(), f);
    EXPECT_EQ(SceneObject_Fairy::Current(), f);
    EXPECT_EQ(f->m_go->name(), "Fairy");
    EXPECT_EQ(f->m_go->parent(), manager->object());
    // The follow point lies 2 to the player's right and 1.5 up. Turned with the player, (2, 1.5,
    // 0) becomes (0, 1.5, -2).
    expectNear(f->position(), {0, 1.5f, -2});
    ASSERT_TRUE(f->fakeAvatar);
    EXPECT_EQ(f->fakeAvatar->ObjectCamp(), Camp::APC);
    EXPECT_EQ(f->fakeAvatar->m_property->m_attack(), PlayerInfoManager::Instance().m_PlayerInfo.GetFairyAttack());
    EXPECT_FLOAT_EQ(f->fireIntervel, PlayerInfoManager::Instance().m_PlayerInfo.GetFairyAttackSpeed());
    expectNear(f->fakeAvatar->position(), f->position());
    EXPECT_TRUE(f->fairyShotTrans);
    EXPECT_EQ(f->curFairyBehavior, f->idleBehavior.get());
}

// Pull toward the follow point (2, 1.5, 0): commonForce 1 x bestPosMass 10 x fairyMass 2 per
// metre; push from the player (mass 50): 1 x 50 x 2 / d^2 along the way out. Heights do not count.
TEST_F(FairyFixture, TheForceIsASpringPullPlusAnInverseSquarePushFromEveryAvatar) {
    SceneObject_Fairy* f = spawn();
    struct Case {
        glm::vec3 at;
        glm::vec3 force;
    } cases[] = {
        {{2, 1.5f, 0}, {25, 0, 0}},   // at the follow point: only the player's push
        {{1, 9, 0}, {120, 0, 0}},     // pull 20 + push 100
        {{2, 0, 2}, {8.8388f, 0, -31.1612f}}, // pull (0, 0, -40) + push 100 / 8 along (1, 0, 1) / sqrt 2
    };
    for (const auto& c : cases) {
        f->m_go->transform().setPosition(c.at);
        // Only computes curForces; moving the fairy is left to ApplyForces, so each case is
        // measured exactly where it was placed.
        f->ChechEnviromentForces();
        expectNear(f->curForces, c.force);
    }
    // An avatar right under the fairy adds nothing.
    auto e = enemy({2, 0, 0});
    // The enemy at (2, 0, 0) has no horizontal distance to the fairy here. An inverse square would
    // divide by zero, so it is left out and only the player's 100 / 4 = 25 remains.
    f->m_go->transform().setPosition({2, 1.5f, 0});
    f->ChechEnviromentForces();
    expectNear(f->curForces, {25, 0, 0});
}

TEST_F(FairyFixture, AloneAtTheFollowPointTheFairyRests) {
    // The player is not among the battle's avatars here.
    manager->m_battle->m_avatarObjectList.clear();
    // With no avatar to push it, the pull is the only force left, and at the follow point that is
    // zero. With the player in the list, the push of 25 would drive the fairy away.
    SceneObject_Fairy* f = spawn();
    setFrame(frame() + 1);
    f->lastFiresFrame = frame();
    steps(20);
    expectNear(f->curForces, {0, 0, 0});
    EXPECT_EQ(f->curFairyBehavior, f->idleBehavior.get());
    expectNear(f->position(), {2, 1.5f, 0});
}

TEST_F(FairyFixture, RefreshMainCameraPutsTheFairyAtTheFollowPointAtOnce) {
    SceneObject_Fairy* f = spawn();
    f->m_go->transform().setPosition({40, 3, -7});
    player->setPosition({5, 0, 5});
    BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::RefreshMainCamera);
    // No step has run: the event alone moves the fairy from far off to the player's new place, 5 +
    // 2 along x.
    expectNear(f->position(), {7, 1.5f, 5});
}

TEST_F(FairyFixture, GroundAboveThePlayerLiftsTheFairy) {
    SceneObject_Fairy* f = spawn();
    eng::Object* ground = eng::Object::create("ground");
    ground->addComponent<eng::BoxCollider>()->setSize({4, 0.2f, 4});
    struct Case {
        float groundTop;
        // The hover height is 1.5 above the higher of ground and player: 1 + 1.5 = 2.5 on raised
        // ground, 0 + 1.5 when the ground lies below the player.
        float height;
    } cases[] = {{1.f, 2.5f}, {-1.f, 1.5f}};
    for (const auto& c : cases) {
        // The box is 0.2 high and placed by its centre, so its top ends up at groundTop.
        ground->transform().setPosition({2, c.groundTop - 0.1f, 0});
        // Put back for each case, because the one before may have lifted the fairy.
        f->m_go->transform().setPosition({2, 1.5f, 0});
        f->ChechEnviromentForces();
        f->ApplyForces();
        EXPECT_NEAR(f->position().y, c.height, 1e-3f) << c.groundTop;
    }
}

TEST_F(FairyFixture, ADeadlyBlowIsTurnedAsideOnceAndTheFairyFadesAway) {
    SceneObject_Fairy* f = spawn();
    eng::Ref<SceneObject_Fairy> fairy(f);
    int offers = 0;
    // Other story events may pass on the same bus; only those whose first value is the text
    // FairyOffer are counted.
    auto listener = EventCallBack([&offers](EventInfos& infos) {
        if (const auto* s = GetInfo<std::string>(infos, 0); s && *s == "FairyOffer") ++offers;
    });
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::StoryEvent, listener);
    AvatarProperty& hp = *player->m_property;

    hp.ChangeHp(-10000.f);
    // The blow does not merely fail: the player ends with full health, and the story event and the
    // grace buff come before any step runs.
    EXPECT_FLOAT_EQ(hp.Hp, static_cast<float>(hp.MaxHp));
    EXPECT_EQ(offers, 1);
    ASSERT_EQ(player->effectQueue.size(), 1u);
    EXPECT_EQ(player->effectQueue.front()->configName, "Buff_FairyGrace");
    EXPECT_EQ(f->curFairyBehavior, f->offerBehavior.get());
    EXPECT_TRUE(f->SacrificeRunning());

    // The sacrifice runs on wall-clock waits; the fairy hovers over the player meanwhile.
    frames(30, 0.02);
    expectNear(f->position(), player->position() + glm::vec3(0, 2, 0));
    EXPECT_EQ(f->curState, SceneObjectState::active);
    // Together with the frames above this makes 60 x 0.02 = 1.2 seconds. The fairy was still
    // active after 0.6, and by now the sacrifice is over.
    frames(30, 0.02);
    // Faded away: marked for removal, or already let go of by the battle.
    EXPECT_TRUE(!fairy.alive() || fairy->curState == SceneObjectState::needRemove);
    EXPECT_FALSE(manager->PlayerFairy);
    // The battle lets go of a removed object in its step.
    steps(1);
    EXPECT_FALSE(holds(*manager->m_battle, f));
    EXPECT_FALSE(fairy.alive());

    // A second deadly blow in the same life is not turned aside.
    hp.ChangeHp(-10000.f);
    EXPECT_FLOAT_EQ(hp.Hp, 0.f);
    EXPECT_EQ(offers, 1);
    // The listener refers to the local counter, so it has to leave the bus before the test
    // returns.
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::StoryEvent, listener);
}

TEST_F(FairyFixture, ThePlayersDeathRemovesTheFairy) {
    SceneObject_Fairy* f = spawn();
    BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::playerDead);
    // The event only marks the fairy; the step that follows takes it out of the battle.
    EXPECT_EQ(f->curState, SceneObjectState::needRemove);
    steps(1);
    EXPECT_FALSE(holds(*manager->m_battle, f));
    // Gone from the bus: a deadly blow now kills.
    player->m_property->ChangeHp(-10000.f);
    EXPECT_FLOAT_EQ(player->m_property->Hp, 0.f);
}

TEST_F(FairyFixture, TheFairyComesOnlyOnceItHasBeenFreed) {
    int calls = 0;
    manager->AddFairy([&calls](SceneObject*) { ++calls; });
    // Before the story event is recorded the request is dropped and the callback is not run at
    // all, not even with null.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(manager->PlayerFairy);

    PlayerInfoManager::Instance().AddGameStoryEvent("GameStory_HelpFeiry");
    SceneObject_Fairy* made = nullptr;
    manager->AddFairy([&](SceneObject* f) {
        ++calls;
        made = dynamic_cast<SceneObject_Fairy*>(f);
    });
    // The fairy is delivered before AddFairy returns, so the result can be checked without a step.
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(made && made->m_go);
    EXPECT_EQ(manager->PlayerFairy.get(), made);
    EXPECT_EQ(made->m_go->name(), "Fairy");
    EXPECT_TRUE(made->fairyShotTrans);
    EXPECT_TRUE(made->m_rigi);
    ASSERT_TRUE(made->m_animation);
    for (const char* state : {"Idle", "Move", "Fire", "Offer"}) EXPECT_TRUE(made->m_animation->hasState(state)) << state;
    EXPECT_TRUE(made->m_config->ShotMagicBall());
    // Unforced story words follow it.
    EXPECT_EQ(GameStory::FairyWordsPos(), made->position());
}

// However the fairy goes, its model and the node its shots start from go with it.
TEST_F(FairyFixture, AFairyThatGoesLeavesNothingBehind) {
    using testing_support::objectsNamed;
    enum class Way { playerDies, sacrifice, nextFairy, battleReset };
    for (Way way : {Way::playerDies, Way::sacrifice, Way::nextFairy, Way::battleReset}) {
        SCOPED_TRACE(static_cast<int>(way));
        eng::Ref<SceneObject_Fairy> f(spawn());
        ASSERT_TRUE(f);
        // The fixture's config is replaced by the next spawn, while the old fairy still needs its
        // own.
        auto itsConfig = config; // outlives the fairy when the next one replaces it
        steps(1);
        EXPECT_EQ(objectsNamed("Fairy"), 1);
        EXPECT_EQ(objectsNamed("Fairy_Caster"), 1);
        switch (way) {
        case Way::playerDies: BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::playerDead); break;
        case Way::sacrifice:
            player->m_property->ChangeHp(-10000.f);
            // 60 frames of 0.02 let the timed sacrifice run to its end.
            frames(60, 0.02);
            break;
        case Way::nextFairy: spawn(); break;
        case Way::battleReset: manager->ReSetBattle(); break;
        }
        // The step lets the battle drop the fairy, and the frame finishes the destruction of its
        // model and shot node.
        steps(1);
        frames(1, 0.02);
        EXPECT_FALSE(f.alive());
        // Only the next fairy leaves something to count, namely its own model and node.
        const int left = way == Way::nextFairy ? 1 : 0;
        EXPECT_EQ(objectsNamed("Fairy"), left);
        EXPECT_EQ(objectsNamed("Fairy_Caster"), left);
        if (way == Way::nextFairy) {
            ASSERT_TRUE(manager->PlayerFairy);
            EXPECT_NE(manager->PlayerFairy.get(), f.raw());
            // Removes the replacement as well; otherwise the next round would begin with two
            // fairies' worth of objects and its counts would fail.
            BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::playerDead);
            steps(1);
            frames(1, 0.02);
        }
    }
}

// The player's spawn brings the fairy once it has been freed, already started beside the player
// when the spawn is over; a second spawn in the same battle leaves one companion.
TEST_F(FairyFixture, EveryPlayerSpawnOnceFreedBringsTheFairy) {
    using testing_support::objectsNamed;
    ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
    BattleTool& tool = BattleTool::Instance();
    tool.RefreshPlayer({0, 0, 0}, nullptr);
    ASSERT_TRUE(tool.MainAvatar);
    EXPECT_FALSE(manager->PlayerFairy) << "not freed yet";

    PlayerInfoManager::Instance().AddGameStoryEvent("GameStory_HelpFeiry");
    bool hadFairy = false;
    // The callback marks the end of the spawn, and the flag taken inside it shows that the fairy
    // is already there at that moment.
    tool.RefreshPlayer({1, 0, 1}, [&](Avatar*) { hadFairy = bool(manager->PlayerFairy); });
    EXPECT_TRUE(hadFairy);
    Avatar* spawned = tool.MainAvatar.get();
    ASSERT_TRUE(spawned);
    eng::Ref<SceneObject_Fairy> first(SceneObject_Fairy::Current());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->fakeAvatar) << "started";
    EXPECT_EQ(first->ObjectCamp(), Camp::APC);
    // The follow point is sqrt(2 x 2 + 1.5 x 1.5) = 2.5 away from the player, so 4 leaves some
    // room but rules out a fairy left elsewhere.
    EXPECT_LT(glm::distance(first->position(), spawned->position()), 4.f);

    // Watches the model apart from the fairy, because a destroyed fairy could otherwise leave it
    // standing in the scene.
    eng::Ref<eng::Object> firstModel = first->m_go;
    tool.RefreshPlayer({2, 0, 2}, nullptr);
    eng::Ref<SceneObject_Fairy> second(SceneObject_Fairy::Current());
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    // The replaced fairy may outlast the spawn itself; after one step and one frame it and its
    // model must be gone.
    steps(1);
    frames(1, 0.02);
    EXPECT_FALSE(first.alive());
    EXPECT_FALSE(firstModel);
    EXPECT_EQ(objectsNamed("Fairy_Caster"), 1);
}
