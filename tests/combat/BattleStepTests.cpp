/*
 * Drives the battle step by step and checks when objects and avatars enter it, are updated and
 * leave it. Additions wait in a buffer; the next step moves them into the lists and updates them,
 * and the end of a step drops whatever is marked or has lost its model or agent. The battle owns
 * and destroys its objects, so probes and counted avatars leave their results in variables that
 * outlive them. Tests use steps for battle time and frames where the engine's deferred destruction
 * has to finish.
 */
#include "core/GameFixture.h"
#include "run/map/RoguelikeMap.h"
#include "run/room/RoguelikePlayerRoom.h"

#include <map>
#include <vector>

namespace {
// What a probe saw by the time it was disabled (it is destroyed soon after).
struct ProbeRecord {
    int disables = 0, frame = 0;
};

// A scene object that counts its calls.
struct Probe : SceneObject {
    int starts = 0, disables = 0;
    std::map<std::string, ProbeRecord>* records = nullptr;
    std::function<void(Probe*)> onUpdate;
    void OnStart() override {
        SceneObject::OnStart();
        ++starts;
    }
    void OnUpdate() override {
        // The base call advances currentFrame first, so onUpdate sees 1 in the first update, 2 in
        // the second.
        SceneObject::OnUpdate();
        if (onUpdate) onUpdate(this);
    }
    void OnDisable() override {
        ++disables;
        // Copied out by name because the probe is gone by the time a test looks. Probes that share
        // a name overwrite each other's record.
        if (records) (*records)[c_Name] = {disables, currentFrame};
    }
};

class BattleStepTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        manager = makeManager();
        // The event is the sign of admission, with the avatar as its first argument, so admitted
        // lists avatars in the order they joined, repeats included.
        BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::AvatarUIActive,
                                                      [this](EventInfos& i) { admitted.push_back(*GetInfo<Avatar*>(i, 0)); });
    }
    std::unique_ptr<Probe> probe(const char* name = "probe") {
        auto p = std::make_unique<Probe>();
        // A probe needs a model, since the battle drops objects without one at the end of a step.
        p->m_go = eng::Object::create(name);
        p->c_Name = name;
        p->records = &records;
        return p;
    }
    BattleManager* manager = nullptr;
    std::map<std::string, ProbeRecord> records;
    std::vector<Avatar*> admitted;
};
} // namespace

TEST_F(BattleStepTest, AvatarsJoinAtTheNextStepAndTwiceWhenAddedTwice) {
    steps(2);
    auto a = addAvatar(manager, Camp::Enemy, {});
    EXPECT_TRUE(admitted.empty());
    EXPECT_EQ(a->currentFrame, 0);
    steps(1);
    EXPECT_EQ(admitted, (std::vector<Avatar*>{a.get()}));
    EXPECT_EQ(a->currentFrame, 1); // updated in its first step

    // Avatars are not checked for repeats, unlike scene objects. The second entry brings a second
    // event, and the next step updates the avatar twice, taking currentFrame from 1 to 3.
    manager->m_battle->AddAvatar(a.get());
    steps(1);
    EXPECT_EQ(admitted.size(), 2u);
    EXPECT_EQ(battle(manager).m_avatarObjectList.size(), 2u);
    EXPECT_EQ(a->currentFrame, 3); // held twice, updated twice per step
}

TEST_F(BattleStepTest, SceneObjectsStartWhenAddedOnceAndAreUpdatedFromTheNextStep) {
    steps(5);
    Probe* p = manager->AddSceneObject(probe());
    // Ignored while the first addition is still waiting. OnStart has already run inside that first
    // call, which is why startFrame is 5 before any further step.
    manager->AddSceneObject(p);
    EXPECT_EQ(p->starts, 1);
    EXPECT_EQ(p->startFrame, 5);
    EXPECT_EQ(p->m_battle.get(), manager->m_battle.get());
    steps(1);
    EXPECT_EQ(battle(manager).m_sceneObjectList.size(), 1u);
    EXPECT_EQ(p->currentFrame, 1);
    manager->AddSceneObject(p); // already admitted
    steps(1);
    EXPECT_EQ(battle(manager).m_sceneObjectList.size(), 1u);
    EXPECT_EQ(p->starts, 1);
}

TEST_F(BattleStepTest, MarkedAndModelLessObjectsAreDroppedAtTheEndOfTheStep) {
    Probe* marker = manager->AddSceneObject(probe("marker"));
    Probe* marked = manager->AddSceneObject(probe("marked"));
    Probe* lost = manager->AddSceneObject(probe("lost"));
    Probe* resting = manager->AddSceneObject(probe("resting"));
    // The marker was added first, so it is updated first. In the second step it marks its
    // neighbour before that one's turn, which therefore stays at one update.
    marker->onUpdate = [&](Probe* self) {
        if (self->currentFrame == 2) marked->curState = SceneObjectState::needRemove;
    };
    resting->curState = SceneObjectState::disable;
    // The reference only watches the probe's life. The model pointer is taken now because the
    // probe can't be asked for it after its removal.
    eng::Ref<Probe> markedLife(marked);
    eng::Object* markedModel = marked->m_go.get();
    steps(1);
    EXPECT_EQ(marked->currentFrame, 1);

    // Immediate destruction, so the model is already missing when the next step looks for it.
    eng::Object::destroyImmediate(lost->m_go.get());
    steps(1);
    EXPECT_EQ(records["marked"].frame, 1); // marked before its turn: not updated
    EXPECT_EQ(records["marked"].disables, 1);
    EXPECT_EQ(records["lost"].disables, 1);
    EXPECT_TRUE(markedModel->destroying());
    auto& list = battle(manager).m_sceneObjectList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], marker);
    EXPECT_EQ(list[1], resting);
    EXPECT_EQ(resting->currentFrame, 0); // disabled: kept, not updated
    EXPECT_FALSE(markedLife.alive()); // the battle destroyed it
    // Removal only flags the model for destruction; it can still be asked about its state until
    // this frame ends, and then it can no longer be found.
    frames(1);
    EXPECT_EQ(eng::Object::find("marked"), nullptr);
}

TEST_F(BattleStepTest, AvatarsMarkedOrWithoutAgentLeaveTheList) {
    auto stays = addAvatar(manager, Camp::Enemy, {});
    auto marked = addAvatar(manager, Camp::Enemy, {});
    auto agentless = addAvatar(manager, Camp::Enemy, {});
    steps(1);
    marked->curState = SceneObjectState::needRemove;
    eng::Object::destroy(agentless->agent()); // the component alone, gone at the end of the frame
    // This frame runs one battle step. It drops the marked avatar, but the agent component goes
    // only after that step, so the agentless one is still listed. The next step drops it: 3, then
    // 2, then 1.
    frames(1, 0.02);
    EXPECT_EQ(battle(manager).m_avatarObjectList.size(), 2u);
    steps(1);
    auto& list = battle(manager).m_avatarObjectList;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], stays);
    EXPECT_FALSE(marked.alive()); // destroyed with its removal
}

TEST_F(BattleStepTest, ALockedBattleStandsStillAndKeepsItsBuffers) {
    steps(3);
    // While locked, ten steps leave the frame at 3 and the duration at 3 x 0.02 = 0.06 s.
    // Additions are still accepted, but they wait until the first step after unlocking.
    manager->m_battle->ifLocked = true;
    Probe* p = manager->AddSceneObject(probe());
    auto a = addAvatar(manager, Camp::Enemy, {});
    steps(10);
    EXPECT_EQ(frame(), 3);
    EXPECT_TRUE(admitted.empty());
    EXPECT_EQ(BattleTool::Instance().currentDuration(), 0.06f);
    manager->m_battle->ifLocked = false;
    steps(1);
    EXPECT_EQ(frame(), 4);
    EXPECT_EQ(admitted.size(), 1u);
    EXPECT_EQ(p->currentFrame, 1);
}

TEST_F(BattleStepTest, ResetDropsTheAdmittedButAdmitsTheBufferedAtTheNextStep) {
    auto oldAvatar = addAvatar(manager, Camp::Enemy, {});
    manager->AddSceneObject(probe("old"));
    eng::Object* oldModel = oldAvatar->m_go.get();
    steps(1);
    auto waiting = addAvatar(manager, Camp::Enemy, {});
    manager->AddSceneObject(probe("waiting"));

    // The reset works at once, without a step: admitted objects are disabled and dropped. The
    // buffers are left alone, so the two added just before it join at the next step as usual.
    manager->ReSetBattle();
    EXPECT_TRUE(battle(manager).m_avatarObjectList.empty());
    EXPECT_TRUE(battle(manager).m_sceneObjectList.empty());
    EXPECT_EQ(records["old"].disables, 1);
    EXPECT_TRUE(oldModel->destroying());
    EXPECT_FALSE(oldAvatar.alive());
    steps(1);
    EXPECT_EQ(battle(manager).m_avatarObjectList.size(), 1u);
    EXPECT_EQ(battle(manager).m_sceneObjectList.size(), 1u);
    EXPECT_EQ(waiting->currentFrame, 1);
}

TEST_F(BattleStepTest, TheBattleAreaPullsBackEveryoneButAllies) {
    auto enemy = addAvatar(manager, Camp::Enemy, {30, 0, 0});
    auto ally = addAvatar(manager, Camp::APC, {0, 0, 30});
    auto high = addAvatar(manager, Camp::player, {0, 26, 0});
    // A sphere of radius 25 around the origin. It has no effect until the restriction is switched
    // on.
    manager->virtualAreaInfo = {0, 0, 0, 25};
    steps(1);
    EXPECT_EQ(enemy->position(), glm::vec3(30, 0, 0)); // the pull-back is off
    manager->virtualAreaRestrictEnable = true;
    steps(1);
    EXPECT_NEAR(enemy->position().x, 25.f, 1e-4f);
    EXPECT_EQ(ally->position(), glm::vec3(0, 0, 30));
    // Measured in three dimensions: 26 straight up is outside the sphere, so the avatar comes down
    // to 25.
    EXPECT_NEAR(high->position().y, 25.f, 1e-4f); // height counts
    // With a negative radius nobody is pulled back, even though the restriction is still on, so
    // the enemy stays at 40.
    manager->virtualAreaInfo = {0, 0, 0, -1};
    enemy->setPosition({40, 0, 0});
    steps(1);
    EXPECT_EQ(enemy->position(), glm::vec3(40, 0, 0));
}

TEST_F(BattleStepTest, ClearingTheScenesLocksAndDestroysTheCurrentMapAndRooms) {
    auto* map = eng::Object::create("Map")->addComponent<RoguelikeMap>();
    // The scenes to destroy are found through these static pointers, so the test has to set them
    // itself.
    RoguelikeMap::current = map;
    auto* home = eng::Object::create("Home")->addComponent<RoguelikePlayerRoom>();
    RoguelikePlayerRoom::curRoguelikePlayerRoom = home;
    auto a = addAvatar(manager, Camp::Enemy, {});
    steps(1);
    manager->ClearAllScenes();
    EXPECT_TRUE(manager->m_battle->ifLocked);
    frames(1);
    EXPECT_EQ(eng::Object::find("Map"), nullptr);
    EXPECT_EQ(eng::Object::find("Home"), nullptr);
    // Clearing takes the map and the room but leaves the admitted avatars in the list.
    EXPECT_EQ(battle(manager).m_avatarObjectList.size(), 1u);
}

namespace {
// An avatar that counts its destructions.
struct CountedAvatar : Avatar {
    int* gone = nullptr;
    // Writes through the pointer, so gone must be set before the avatar can die, and the counter
    // must outlive it. Both tests that use it end with their avatars destroyed.
    ~CountedAvatar() override { ++*gone; }
};

eng::Ref<Avatar> addCounted(BattleManager* manager, int* gone) {
    auto made = std::make_unique<CountedAvatar>();
    made->gone = gone;
    made->isActive = true;
    // Taken before the move below hands the avatar over to the battle; afterwards made is empty.
    eng::Ref<Avatar> ref(made.get());
    eng::Object* model = eng::Object::create("model");
    // Without this agent the avatar would leave the list at the end of its first step.
    model->addComponent<KernoAgentSpace::KernoAvatarAgent>();
    manager->CreateAvatar(std::move(made), model, nullptr);
    return ref;
}
} // namespace

TEST_F(BattleStepTest, ARemovedAvatarIsDestroyedOnceAtTheEndOfItsStepEvenWhenListedTwice) {
    int gone = 0;
    auto a = addCounted(manager, &gone);
    manager->m_battle->AddAvatar(a.get());
    steps(1);
    ASSERT_EQ(battle(manager).m_avatarObjectList.size(), 2u);
    // Marking alone destroys nothing. The next step drops both entries together and runs the
    // destructor once, and a further step finds nothing left to destroy.
    a->curState = SceneObjectState::needRemove;
    EXPECT_EQ(gone, 0);
    steps(1);
    EXPECT_EQ(gone, 1);
    EXPECT_FALSE(a.alive());
    EXPECT_TRUE(battle(manager).m_avatarObjectList.empty());
    steps(1);
    EXPECT_EQ(gone, 1);
}

TEST_F(BattleStepTest, AnAvatarLetGoOfDuringAWalkLivesUntilTheWalkEnds) {
    int gone = 0;
    auto first = addCounted(manager, &gone);
    auto second = addCounted(manager, &gone);
    steps(1);
    std::vector<bool> aliveInWalk;
    manager->m_battle->ForeachAllAvatar([&](Avatar*) {
        // The reset empties the list, so the walk stops after this avatar and the vector gets a
        // single entry. Both avatars still exist at this point; their destruction waits until
        // ForeachAllAvatar has finished, and only then does gone reach 2.
        if (aliveInWalk.empty()) manager->ReSetBattle(); // lets both go from inside the walk
        aliveInWalk.push_back(first.alive() && second.alive() && gone == 0);
    });
    EXPECT_EQ(aliveInWalk, (std::vector<bool>{true}));
    EXPECT_EQ(gone, 2);
    EXPECT_FALSE(first.alive());
    EXPECT_FALSE(second.alive());
}

TEST_F(BattleStepTest, OnlyObjectsTheBattleOwnsCanBeAddedAgain) {
    eng::LogCapture capture;
    // Both objects live on the test's stack and were never handed to the battle. Adding them by
    // plain pointer logs an error and buffers nothing, so the step has nothing to admit.
    Avatar stranger;
    manager->m_battle->AddAvatar(&stranger);
    SceneObject loose;
    manager->AddSceneObject(&loose);
    steps(1);
    EXPECT_TRUE(battle(manager).m_avatarObjectList.empty());
    EXPECT_TRUE(battle(manager).m_sceneObjectList.empty());
    EXPECT_TRUE(capture.contains(eng::LogLevel::Error, "is not this battle's"));
}
