/*
 * Tests two room props by calling them directly, with no collision needed. The chest is opened and
 * closed while a substitute drop handler records positions. The effect zone is told by hand that
 * an avatar stays in it, and its actions are read from the avatar's effect queue or from a
 * counting config. Frames are stepped between stays, because the zone weighs elapsed time as well
 * as its count.
 */
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/framework/ProcessData.h"
#include "run/RunFixture.h"

#include <glm/gtc/quaternion.hpp>
#include "run/room/RougeRoomElement_Chest.h"
#include "run/room/RougeRoomElement_Effect.h"

namespace {
// Counts the effect instances asked of it, so a test can tell how often the zone acted even after
// the avatar's queue has moved on.
class CountedEffectConfig : public EffectBaseConfig {
public:
    int made = 0;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int) override {
        ++made;
        return MakeInstance<EffectBase>();
    }
};

class RoomPropTest : public RunFixture {
protected:
    RougeRoomElement_Effect* zone(int maxCount, float interval) {
        eng::Object* go = eng::Object::create("Zone");
        auto* z = go->addComponent<RougeRoomElement_Effect>();
        auto buff = std::make_shared<CountedEffectConfig>();
        buff->setName("BattleConfig/Test/ZoneBuff");
        z->buffList = {buff};
        counted = buff.get();
        z->uintTriggerMaxCount = maxCount;
        z->interval = interval;
        z->toughnessDispel = 3;
        return z;
    }
    // Not owned: the zone's buffList keeps the config alive, and each call of zone() points this
    // at the newest one.
    CountedEffectConfig* counted = nullptr;
};
} // namespace

TEST_F(RoomPropTest, AChestStartsClosedAndDropsAWeaponEachTimeItOpens) {
    std::vector<glm::vec3> dropped;
    RunItemLink::handlers().randomWeapon = [&](glm::vec3 at) { dropped.push_back(at); };
    eng::Object* go = eng::Object::create("Chest");
    go->transform().setPosition({3.f, 0.f, 1.f});
    eng::Object* lid = eng::Object::create("Lid");
    lid->setParent(go);
    auto* chest = go->addComponent<RougeRoomElement_Chest>();
    EXPECT_FALSE(chest->triggered);
    EXPECT_EQ(chest->openEuler, glm::vec3(0.f));
    chest->subObject = lid;
    chest->openEuler = {-70.f, 0.f, 0.f};

    chest->SwitchObjsState(true);
    EXPECT_TRUE(chest->triggered);
    // A quaternion and its negative are the same rotation, so the dot product's absolute value is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(lid->transform().localRotation(), eng::eulerDegrees({-70.f, 0.f, 0.f}))), 1.f, 1e-5f);
    chest->SwitchObjsState(true);
    ASSERT_EQ(dropped.size(), 2u); // two openings, two weapons
    // The chest stands at (3, 0, 1), so the weapon drops from two units above it.
    EXPECT_EQ(dropped[0], glm::vec3(3.f, 2.f, 1.f));

    chest->InitializeRoomElement(); // the room closes it again
    EXPECT_FALSE(chest->triggered);
    EXPECT_NEAR(std::abs(glm::dot(lid->transform().localRotation(), glm::quat(1.f, 0.f, 0.f, 0.f))), 1.f, 1e-5f);
    EXPECT_EQ(dropped.size(), 2u);
}

TEST_F(RoomPropTest, TheZoneActsOnEachAvatarItsCountAtItsInterval) {
    struct Case {
        const char* name;
        int maxCount;
        float interval;
        int steps;
        int acts;
    };
    // Frames are 0.02 s: "more than interval" needs strictly more frames.
    for (const Case& c : std::vector<Case>{{"the defaults: once however long it stays", 1, 0.02f, 200, 1},
                                           {"three at one second", 3, 1.f, 200, 3},
                                           {"three at one second, 1.5 s inside", 3, 1.f, 76, 2},
                                           {"three at one second, exactly 1 s inside", 3, 1.f, 50, 1}}) {
        SCOPED_TRACE(c.name);
        Avatar* player = makePlayer({0.f, 0.f, 0.f});
        steps(1);
        RougeRoomElement_Effect* z = zone(c.maxCount, c.interval);
        int acts = 0;
        // Stays fall on frames 0 to steps inclusive. At one second the zone acts on frame 0, then
        // on 51 and 102, and the count of three bars frame 153. With 76 steps only 0 and 51 fit;
        // with 50 the last stay comes at exactly 1 s, which is not yet more than the interval.
        for (int i = 0; i <= c.steps; ++i) {
            // Emptied before each stay, so the size read afterwards is what this one call added.
            player->effectQueue.clear();
            z->OnAgentStay(player->agent());
            acts += static_cast<int>(player->effectQueue.size());
            steps(1);
        }
        EXPECT_EQ(acts, c.acts);
        eng::Object::destroy(z->object());
        player->curState = SceneObjectState::needRemove;
        steps(1);
    }
}

TEST_F(RoomPropTest, AnAvatarKeepsItsCountUntilTheZoneIsEnabledAgainAndEffectsHaveNoCaster) {
    Avatar* player = makePlayer({0.f, 0.f, 0.f});
    steps(1);
    RougeRoomElement_Effect* z = zone(2, 0.1f);
    z->OnAgentStay(player->agent());
    ASSERT_EQ(player->effectQueue.size(), 1u);
    // Refers into the queued effect, so it is read before any more frames run.
    const ProcessData& data = *player->effectQueue.front()->m_processData;
    EXPECT_EQ(data.m_baseCaster(), nullptr);
    EXPECT_EQ(data.TryGetData<int>(EffectProcessData::EnemybehaviorToughnessDispel), 3);
    EXPECT_EQ(data.TryGetData<StiffLevel>(EffectProcessData::rootBehaviorStiffLevel), StiffLevel::L1);
    // Ten frames make 0.2 s, past the 0.1 s interval, so only the count of two can refuse the
    // third stay.
    steps(10);
    z->OnAgentStay(player->agent()); // away and back: the count goes on
    steps(10);
    z->OnAgentStay(player->agent());
    EXPECT_EQ(counted->made, 2);
    EXPECT_EQ(z->runtimeDic.begin()->second.triggerTimes, 2);
    z->object()->setActive(false);
    z->object()->setActive(true);
    EXPECT_TRUE(z->runtimeDic.empty());
    z->OnAgentStay(player->agent());
    EXPECT_EQ(counted->made, 3);
    // A missing agent must be tolerated: the call only has to return.
    z->OnAgentStay(nullptr);
}
