/*
 * Tests how game elements are looked up, made, placed and removed. A config either makes a new
 * element through GetInstance or turns an object already placed in a room into one through
 * OnGameElementAwake. Both ways end in the battle's buffer, from which a battle step moves
 * elements to the scene object list. Removal also has two stages: an element is first marked
 * needRemove, and a later step drops it, so the tests run steps before they expect an empty list.
 */
#include "combat/agent/ColliderObjectAgent.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "run/RunFixture.h"
#include "run/element/GameElementAgent.h"
#include "run/element/GameElementBase.h"
#include "run/element/GameElementConfig.h"
#include "run/element/GameElement_BattleEnter_Config.h"
#include "run/element/GameElement_TreasureBox.h"
#include "run/element/GameElement_TreasureBox_Config.h"

namespace {
// A kind of element for the tests: the standard factories, counting the placed objects.
struct TestElementConfig : GameElementConfig {
    // Counts the placed objects only; elements made through GetInstance do not raise it.
    int awakened = 0;
    void GetInstance(const ElementCallBack& callBack) override { StandardInstance<GameElementBase>(callBack); }
    void OnGameElementAwake(eng::Object* go) override {
        ++awakened;
        StandardAwake<GameElementBase>(go);
    }
};

// Sets m_rewardType, because that is the type the index files a treasure box under.
std::shared_ptr<GameElement_TreasureBox_Config> box(const std::string& name, int id, GameElementType type) {
    auto c = std::make_shared<GameElement_TreasureBox_Config>();
    c->setName(name);
    c->elementID = id;
    c->m_rewardType = type;
    return c;
}

class GameElementTest : public RunFixture {};
} // namespace

TEST_F(GameElementTest, LooksElementsUpByTypeAndId) {
    GameElementManager index;
    index.Add(box("A", 3, GameElementType::reward));
    index.Add(box("B", 5, GameElementType::reward));
    index.Add(box("H", 0, GameElementType::hpReward));
    EXPECT_EQ(index.GetElementWithType(GameElementType::reward, 0)->name(), "A"); // no id 0: the first
    EXPECT_EQ(index.GetElementWithType(GameElementType::reward, 5)->name(), "B");
    EXPECT_EQ(index.GetElementWithType(GameElementType::hpReward, 0)->name(), "H"); // filed by m_rewardType
    // The draw leaves out the last entry: of A and B only A can come. A single entry, such as H,
    // is still returned. Twenty draws make a stray B likely to show.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(index.GetRandomElementWithType(GameElementType::reward)->name(), "A"); // never the last
        EXPECT_EQ(index.GetRandomElementWithType(GameElementType::hpReward)->name(), "H");
    }
    EXPECT_EQ(index.allConfig.size(), 3u);
    eng::LogCapture log;
    // An unknown type gives null and an error that carries the type's number, 5 for turret;
    // callers must check the result.
    EXPECT_EQ(index.GetElementWithType(GameElementType::turret, 0), nullptr);
    EXPECT_EQ(index.GetRandomElementWithType(GameElementType::turret), nullptr);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "GameElementManager has no element of type->5"));
}

TEST_F(GameElementTest, ShippedElementsCoverWhatTheRoomsAskFor) {
    auto& index = GameElementManager::Instance();
    // The cast gives null for a missing element as well as for one of another kind, so the asserts
    // below cover both.
    auto reward = std::dynamic_pointer_cast<GameElement_TreasureBox_Config>(index.GetElementWithType(GameElementType::reward, 0));
    auto hp = std::dynamic_pointer_cast<GameElement_TreasureBox_Config>(index.GetElementWithType(GameElementType::hpReward, 0));
    ASSERT_TRUE(reward);
    ASSERT_TRUE(hp);
    EXPECT_EQ(hp->rewardBuffList->size(), 1u);
    // The start portal's config is filed under pitfall, so that is the type to ask for.
    EXPECT_TRUE(std::dynamic_pointer_cast<GameElement_BattleEnter_Config>(index.GetElementWithType(GameElementType::pitfall, 0)));
}

TEST_F(GameElementTest, FactoryMakesADisabledElementBeforeTheBattleTakesIt) {
    // The four steps set the battle frame that ends the element's name. The name is the last part
    // of the config's path plus that frame, hence Prop4 below; no further step runs before the
    // placed element is named.
    steps(4);
    TestElementConfig config;
    config.setName("BattleConfig/GameElement/Prop");
    GameElementBase* made = nullptr;
    // Starts as true, so the check below also fails when the callback never runs.
    bool inBattleAtCallback = true;
    // The callback gets the element before the battle's buffer holds it, so a caller can still set
    // it up; when GetInstance returns, the buffer has it.
    config.GetInstance([&](GameElementBase* e) {
        made = e;
        inBattleAtCallback = !manager->m_battle->m_sceneObjectBuffer.empty();
    });
    ASSERT_TRUE(made);
    EXPECT_FALSE(inBattleAtCallback);
    EXPECT_EQ(made->c_Name, "Prop4");
    EXPECT_EQ(made->curState, SceneObjectState::disable);
    ASSERT_TRUE(made->m_go);
    EXPECT_FALSE(made->m_go->activeSelf());
    EXPECT_EQ(manager->m_battle->m_sceneObjectBuffer.size(), 1u);

    // Enabling and disabling switch the object and the state together. Destroying only marks the
    // element; the battle removes it later.
    made->OnElementEnable();
    EXPECT_TRUE(made->m_go->activeSelf());
    EXPECT_EQ(made->curState, SceneObjectState::active);
    made->OnElementDisable();
    EXPECT_FALSE(made->m_go->activeSelf());
    EXPECT_EQ(made->curState, SceneObjectState::disable);
    made->OnElementDestroy();
    EXPECT_EQ(made->curState, SceneObjectState::needRemove);

    // Without a model the callback is not called at all, so a caller must not wait for it.
    eng::LogCapture log;
    config.modePath = "NoSuchElement";
    config.GetInstance([](GameElementBase*) { ADD_FAILURE() << "no model, no element"; });
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "game element has no model->BattleConfig/GameElement/Prop->NoSuchElement"));
    // A placed element is named the same way.
    eng::Object* placed = eng::Object::create("Placed");
    config.OnGameElementAwake(placed);
    GameElementBase* awake = nullptr;
    // The placed element may be in the list or still in the buffer, as no step has run since it
    // was made; both are searched by its object.
    manager->m_battle->ForeachSceneObject([&](SceneObject* o) {
        if (o->m_go.get() == placed) awake = dynamic_cast<GameElementBase*>(o);
    });
    if (!awake)
        for (auto& o : manager->m_battle->m_sceneObjectBuffer)
            if (o->m_go.get() == placed) awake = dynamic_cast<GameElementBase*>(o);
    ASSERT_TRUE(awake);
    EXPECT_EQ(awake->c_Name, "Prop4");
}

TEST_F(GameElementTest, AwakenedElementsGoAtARoomChangeOrAMapEntry) {
    TestElementConfig config;
    config.setName("Prop");
    std::vector<GameElementBase*> made;
    // Two elements, so that the room change and the map entry can each be tested on one of them.
    for (int i = 0; i < 2; ++i)
        config.GetInstance([&](GameElementBase* e) {
            made.push_back(e);
            e->OnElementAwake();
            e->OnElementEnable();
        });
    ASSERT_EQ(made.size(), 2u);
    manager->m_battleEventGroup.Dispatch(BattleEventType::OnBattleRoomChange);
    EXPECT_EQ(made[0]->curState, SceneObjectState::needRemove);
    // The room change reaches this element too, so its state is set back; otherwise the check
    // after the map entry would pass without that event doing anything.
    made[1]->curState = SceneObjectState::active;
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterBattleMap, EventInfos{1001});
    EXPECT_EQ(made[1]->curState, SceneObjectState::needRemove);
    // The steps let the battle drop the marked elements.
    steps(2);
    frames(1);
    EXPECT_TRUE(manager->m_battle->m_sceneObjectList.empty());
    // The removed elements hear nothing more.
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterBattleMap, EventInfos{1001});
}

TEST_F(GameElementTest, PlacedElementLivesWithItsRoomTemplate) {
    auto config = std::make_shared<TestElementConfig>();
    config->setName("Placed");
    eng::Object* room = eng::Object::create("Room");
    eng::Object* placed = eng::Object::create("Placed", room);
    placed->transform().setPosition({3.f, 0.f, 1.f});
    // Switched off before the agent is added, so that the config can be set before the first
    // activation uses it.
    placed->setActive(false);
    auto* agent = placed->addComponent<GameElementAgent>();
    agent->m_config = config;
    EXPECT_EQ(config->awakened, 0); // created at its first activation
    placed->setActive(true);
    EXPECT_EQ(config->awakened, 1);
    // The element leaves the room's object for the manager's and keeps its place in the world.
    // Destroying the room therefore no longer takes it along as a child, and its end has to follow
    // from the room in another way.
    EXPECT_EQ(placed->parent(), manager->object());
    EXPECT_EQ(placed->transform().position(), glm::vec3(3.f, 0.f, 1.f));
    ASSERT_EQ(manager->m_battle->m_sceneObjectBuffer.size(), 1u);
    EXPECT_EQ(manager->m_battle->m_sceneObjectBuffer[0]->curState, SceneObjectState::active);

    // A second one switched off once placed (the home room's start portal after the first
    // battle): no frame call of its own sees the room go, yet it goes with it.
    eng::Object* hidden = eng::Object::create("Hidden", room);
    hidden->addComponent<GameElementAgent>()->m_config = config;
    EXPECT_EQ(hidden->parent(), manager->object());
    hidden->setActive(false);

    eng::Ref<eng::Object> placedRef(placed), hiddenRef(hidden);
    // With the room still there both must stay; only then does their end below prove that the
    // room's end caused it.
    frames(1);
    EXPECT_TRUE(placedRef);
    EXPECT_TRUE(hiddenRef);
    eng::Object::destroy(room);
    frames(2);
    EXPECT_FALSE(placedRef);
    EXPECT_FALSE(hiddenRef);
    // The objects are gone by now, but the battle's list is emptied by a battle step, not by a
    // frame.
    steps(1);
    EXPECT_TRUE(manager->m_battle->m_sceneObjectList.empty());
}

// Of the four touches only the first may ask for the game: the others carry no agent, a null
// agent, or come as a trigger instead of a collision.
TEST_F(GameElementTest, StartPortalAsksForTheGameOnAnAvatarsTouch) {
    Avatar* player = makePlayer({0.f, 0.f, 0.f});
    int asked = 0;
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::AskGameStart, [&asked](EventInfos&) { ++asked; });
    eng::Object* portal = eng::Object::create("Portal");
    GameElement_BattleEnter_Config config;
    config.OnGameElementAwake(portal);
    auto* relay = portal->getComponent<ColliderObjectAgent>();
    ASSERT_TRUE(relay);
    relay->m_eventGroup.Dispatch(CColliderGameEvent::CollisionEnter, EventInfos{player->agent()});
    relay->m_eventGroup.Dispatch(CColliderGameEvent::CollisionEnter, EventInfos{});
    // The cast gives the null its agent type, so that this tests an agent entry holding null,
    // unlike the empty infos above.
    relay->m_eventGroup.Dispatch(CColliderGameEvent::CollisionEnter,
                                 EventInfos{static_cast<KernoAgentSpace::KernoAvatarAgent*>(nullptr)});
    relay->m_eventGroup.Dispatch(CColliderGameEvent::TriggerEnter, EventInfos{player->agent()});
    EXPECT_EQ(asked, 1);
    // Awakening again resets the relay: still one listener.
    config.OnGameElementAwake(portal);
    // A second listener left from the first awakening would bring the count to 3.
    relay->m_eventGroup.Dispatch(CColliderGameEvent::CollisionEnter, EventInfos{player->agent()});
    EXPECT_EQ(asked, 2);
    // The handler holds a reference to the local counter, while the event group belongs to the
    // shared BattleTool; it must be gone before the counter is.
    BattleTool::Instance().m_GameEventGroup.ClearEvent();
}
