#include "StoryFixture.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleCamera.h"
#include "combat/battle/BattleManager.h"
#include "core/input/ExternalInput.h"
#include "engine/anim/Animator.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "progression/story/StoryAgent.h"
#include "progression/story/Story_Fairy.h"
#include "progression/story/Story_Valkyrie.h"
#include "support/BattleSetup.h"

#include <memory>
#include <string>
#include <vector>

namespace {
// Where the story sent the camera's focus.
struct CameraRecorder final : BattleCamera {
    // One entry for each call, in order, so a test can check the number of focus changes as well
    // as their targets.
    std::vector<std::pair<eng::Object*, bool>> focus;
    void SetTouchRotate(bool) override {}
    void SetYAngle(float) override {}
    void SetFraming(float, float) override {}
    void SmoothForces(eng::Object* endTrans, bool ifEndClear) override { focus.emplace_back(endTrans, ifEndClear); }
};
// Shared by all tests of the fixture, so SetUp must empty its list or an earlier test's entries
// would spoil the counts.
CameraRecorder g_camera;

// The using line makes the handler public here, so a test can deliver a contact directly, without
// a physics step.
struct TouchableAgent : StoryAgent {
    using StoryAgent::onTriggerEnter;
};
struct TouchableFairy : Story_Fairy {
    using Story_Fairy::onTriggerEnter;
};

class StoryAgentTest : public StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        g_camera.focus.clear();
        BattleCamera::Install([]() -> BattleCamera* { return &g_camera; });
        manager = testing_support::makeManager();
        player = testing_support::addAvatar(manager, Camp::player, {}, "Avatar_Player");
        BattleTool::Instance().MainAvatar = player.get();
        monster = testing_support::addAvatar(manager, Camp::Enemy, {}, "Goblin");
        listener = eng::Object::create("Listener");
        auto& bus = BattleTool::Instance().m_GameEventGroup;
        // Keeps what each StoryEvent carries. A missing keyword is noted as "?", while a missing
        // position adds nothing, so positions can be shorter than triggers.
        bus.AddEvent(GameEventType::StoryEvent, EventCallBack::Bind(listener, "story", [this](EventInfos& i) {
                         const std::string* t = GetInfo<std::string>(i, 0);
                         triggers.push_back(t ? *t : "?");
                         if (auto* f = GetInfo<GameStory::PosFunc>(i, 1)) positions.push_back(*f);
                     }));
    }
    // The contact names the agent's object, through which an avatar is recognised. A null avatar
    // gives a contact without an object.
    static eng::Contact touch(Avatar* a) {
        eng::Contact c;
        c.object = a ? a->agent()->object() : nullptr;
        c.trigger = true;
        return c;
    }
    // The keys are the story events that close the volume; the trigger is the keyword it raises
    // when touched. It stands at (2, 0, 3), away from the origin, so a position it reports can be
    // told from a default one.
    TouchableAgent* volume(std::vector<std::string> keys, std::string trigger) {
        eng::Object* go = eng::Object::create("Volume");
        go->transform().setPosition(glm::vec3(2.f, 0.f, 3.f));
        auto* box = go->addComponent<eng::BoxCollider>();
        box->setTrigger(true);
        auto* agent = go->addComponent<TouchableAgent>();
        agent->storyKeywordList = std::move(keys);
        agent->eventKeyword = std::move(trigger);
        agent->mCollider = box;
        agent->forcesTransform = eng::Object::create("Focus", go);
        return agent;
    }
    // Announces a story event as begun without asking the story system, so neither the story table
    // nor its conditions play a part.
    static void begin(const char* key, bool forced) {
        auto e = std::make_shared<GameStoryEvent>();
        e->eventKey = key;
        e->ifForceEvent = forced;
        BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::StoryBegin, EventInfos{GameStory::EventPtr(e)});
    }
    static void dispatch(GameEventType t) { BattleTool::Instance().m_GameEventGroup.Dispatch(t); }

    BattleManager* manager = nullptr;
    eng::Ref<Avatar> player, monster;
    eng::Object* listener = nullptr;
    std::vector<std::string> triggers;
    // Functions rather than points: the place is worked out when the test calls them.
    std::vector<GameStory::PosFunc> positions;
};
} // namespace

TEST_F(StoryAgentTest, AVolumeAnswersThePlayerOnlyAndClosesOnAnyEventOfItsKeys) {
    TouchableAgent* a = volume({"Key_A"}, "TriggerA");
    TouchableAgent* b = volume({"Key_B"}, "TriggerB");
    a->onTriggerEnter(touch(monster.get()));
    EXPECT_TRUE(triggers.empty());
    // Touching raises the keyword but does not close the volume; only the start of an event among
    // its keys does. That is why A is still enabled after Key_B begins.
    a->onTriggerEnter(touch(player.get()));
    ASSERT_EQ(triggers, std::vector<std::string>{"TriggerA"});
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0](), glm::vec3(2.f, 0.f, 3.f));

    // Key_B fired through A's trigger: B closes, unforced, without the camera.
    begin("Key_B", false);
    EXPECT_EQ(b->TriggerTimes(), 1);
    EXPECT_FALSE(b->mCollider->enabled());
    EXPECT_TRUE(a->IfThisStoryEnable());
    EXPECT_TRUE(g_camera.focus.empty());
    // The call goes past the disabled collider, so the agent itself must refuse: triggers stays at
    // one entry.
    b->onTriggerEnter(touch(player.get()));
    EXPECT_EQ(triggers.size(), 1u);

    // A forced event holds the focus until the dialogue is over.
    begin("Key_A", true);
    ASSERT_EQ(g_camera.focus.size(), 1u);
    EXPECT_EQ(g_camera.focus[0], std::make_pair(a->forcesTransform.get(), false));
    begin("Key_A", true); // closed: nothing more
    EXPECT_EQ(a->TriggerTimes(), 1);
    // The focus goes back to the player, now with the flag true. The second StoryOver finds no
    // focus held and must not move the camera again.
    dispatch(GameEventType::StoryOver);
    ASSERT_EQ(g_camera.focus.size(), 2u);
    EXPECT_EQ(g_camera.focus[1], std::make_pair(player->agent()->object(), true));
    dispatch(GameEventType::StoryOver);
    EXPECT_EQ(g_camera.focus.size(), 2u);
}

TEST_F(StoryAgentTest, TheCaptiveFairyIsMetAfterTheRoomIsClearAndFreedWhenTheMeetingEnds) {
    eng::Object* scene = eng::Object::create("Cage");
    eng::Object* lock = eng::Object::create("Lock", scene);
    eng::Object* captive = eng::Object::create("Fairy", scene);
    auto* anim = captive->addComponent<eng::Animator>();
    auto* fairy = scene->addComponent<TouchableFairy>();
    fairy->lockedGo = lock;
    fairy->fairy = captive;
    fairy->targetAnima = anim;

    // Before the room is clear even the player's touch raises nothing, and it must not use up the
    // first meeting.
    fairy->onTriggerEnter(touch(player.get()));
    EXPECT_TRUE(triggers.empty());
    dispatch(GameEventType::EnviromentClear);
    // Clearing the room moves the captive out of the cage scene to under the manager's object.
    EXPECT_EQ(captive->parent(), manager->object());
    fairy->onTriggerEnter(eng::Contact{}); // any collider, the first time only
    fairy->onTriggerEnter(touch(player.get()));
    ASSERT_EQ(triggers, std::vector<std::string>{"FirstMeetFeiry"});
    EXPECT_EQ(positions[0](), captive->transform().position());

    // Switched on beforehand, so that finding it off after StoryOver shows that the unlock took
    // the controls away.
    ExternalInput::Instance().enable = true;
    dispatch(GameEventType::StoryOver);
    dispatch(GameEventType::StoryOver); // the unlock starts once
    EXPECT_FALSE(ExternalInput::Instance().enable);
    EXPECT_FALSE(lock->activeSelf());
    // One frame as long as the whole wait ends the first stage: the second keyword is raised and
    // the fairy is still in view.
    frames(1, Story_Fairy::kLockWait);
    ASSERT_EQ(triggers, (std::vector<std::string>{"FirstMeetFeiry", "UnlockFeiry"}));
    EXPECT_TRUE(captive->activeSelf());
    // The second wait ends the scene: the fairy is hidden, the controls come back and the first
    // battle is marked as over.
    frames(1, Story_Fairy::kUnlockWait);
    EXPECT_FALSE(captive->activeSelf());
    EXPECT_TRUE(ExternalInput::Instance().enable);
    EXPECT_TRUE(PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver);
    restart();
    EXPECT_TRUE(PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver); // saved at once
}

TEST_F(StoryAgentTest, AFreedFairyHidesItsSceneAtOnce) {
    // Recorded before the component exists, so the fairy starts as already freed.
    PlayerInfoManager::Instance().AddGameStoryEvent(Story_Fairy::helpKey);
    eng::Object* scene = eng::Object::create("Cage");
    eng::Object* captive = eng::Object::create("Fairy", scene);
    auto* fairy = scene->addComponent<Story_Fairy>();
    fairy->fairy = captive;
    frames(1);
    EXPECT_FALSE(scene->activeSelf());
    // Clearing the room must have no effect now. If RoomClear became true, a touch could start the
    // meeting again.
    dispatch(GameEventType::EnviromentClear);
    EXPECT_FALSE(fairy->RoomClear());
}

TEST_F(StoryAgentTest, TheStatueFadesIntoTheValkyrieOnItsTriggerAlone) {
    // The references are paths from the template's root, as in Valkyrie/Wings. The valkyrie is
    // written as inactive, so finding her active below shows that the component woke her.
    const char* kStatue = R"({"name": "Statue", "components": [{"type": "Story_Valkyrie", "stoneRender": {"$ref": "Stone"},
        "valkyrie": {"$ref": "Valkyrie"}, "valkyrieChiBang": {"$ref": "Valkyrie/Wings"}}],
      "children": [
        {"name": "Stone", "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1, 2, 1]}, "material": "Models/Materials/Avatar"}]},
        {"name": "Valkyrie", "active": false, "children": [
          {"name": "Wings", "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [2, 1, 0.1]}, "material": "Models/Materials/Avatar"}]}]}]})";
    eng::Object* statue = eng::Templates::instantiateNode(nlohmann::json::parse(kStatue));
    auto* v = statue->getComponent<Story_Valkyrie>();
    ASSERT_NE(v, nullptr);
    eng::Object* valkyrie = v->valkyrie.get();
    EXPECT_EQ(valkyrie->parent(), manager->object()); // a speaker of the story
    EXPECT_TRUE(valkyrie->activeSelf());
    // Active but at fade 0: she is brought in by raising this value to 1, not by switching her
    // object on.
    EXPECT_FLOAT_EQ(v->FadeInMaterial()->getFloat("fadeBlockRange"), 0.f);

    raise({std::string("ValkyrieFull")}); // no story event fires for it here
    // 50 frames of 0.01 s make 0.5 s, about half of a fade of roughly one second. The wide bounds
    // of 0.3 and 0.7 leave room for how the steps are counted.
    frames(50, 0.01);
    EXPECT_TRUE(v->stoneRender->enabled());
    EXPECT_TRUE(v->FadeOutMaterial()->isKeywordEnabled("_CLIP_FADE"));
    const float half = v->FadeOutMaterial()->getFloat("fadeBlockRange");
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f);
    // 1.3 s in all, past the end of the fade: the stone's renderer is off and the valkyrie is
    // close to 1.
    frames(80, 0.01);
    EXPECT_FALSE(v->stoneRender->enabled());
    EXPECT_NEAR(v->FadeInMaterial()->getFloat("fadeBlockRange"), 1.f, 0.02f);

    // Once she has been revealed, she stands whole at once.
    PlayerInfoManager::Instance().AddGameStoryEvent(Story_Valkyrie::fullKey);
    // No frame runs between creating this statue and the checks, so the finished state must be set
    // while it is instantiated.
    eng::Object* again = eng::Templates::instantiateNode(nlohmann::json::parse(kStatue));
    auto* w = again->getComponent<Story_Valkyrie>();
    EXPECT_FALSE(w->stoneRender->enabled());
    EXPECT_FLOAT_EQ(w->FadeOutMaterial()->getFloat("fadeBlockRange"), 1.f);
}
