#include "effects/framework/ProcessData.h"
#include "effects/magic/MagicBall_Physic.h"
#include "effects/magic/MagicBall_PhysicToken.h"
#include "engine/resource/Resources.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "run/RoomFixture.h"
#include "run/element/GameElementSpawnPoint.h"
#include "run/element/GameElement_Turret.h"
#include "run/element/GameElement_Turret_Config.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace {
class TurretTest : public RunFixture {
protected:
    // A turret of a test asset at the origin, facing +z, started on the current frame.
    GameElement_Turret* place(bool ifAuto, float fireInterval = 1.f, float triggerDistance = 30.f) {
        config = std::make_shared<GameElement_Turret_Config>();
        config->setName("TestTurret");
        config->modePath = "Turret";
        config->targetMagicBall = eng::Resources::load<MagicBall_Physic>("BattleConfig/MagicBall/Turret_Bolt");
        config->ifAuto = ifAuto;
        config->fireInterval = fireInterval;
        config->triggerDistance = triggerDistance;
        config->toughnessDispel = 7;
        config->stiffLevel = StiffLevel::L2;
        GameElement_Turret* made = nullptr;
        config->GetInstance([&](GameElementBase* e) { made = dynamic_cast<GameElement_Turret*>(e); });
        return made;
    }
    // Tokens the turret has thrown so far.
    std::vector<MagicBall_PhysicToken*> shots() const {
        std::vector<MagicBall_PhysicToken*> out;
        for (auto* list : {&manager->m_battle->m_sceneObjectBuffer, &manager->m_battle->m_sceneObjectList})
            for (auto& o : *list)
                if (auto* t = dynamic_cast<MagicBall_PhysicToken*>(o)) out.push_back(t);
        return out;
    }
    // Steps until the turret fires (at most n steps); the frame of the first shot.
    std::optional<int> firstShot(GameElement_Turret* turret, int n) {
        const int before = turret->lastFireFrame;
        for (int i = 0; i < n; ++i) {
            steps(1);
            if (turret->lastFireFrame != before) return turret->lastFireFrame;
        }
        return std::nullopt;
    }
    std::shared_ptr<GameElement_Turret_Config> config;
};

// A room whose template holds a turret spot, as the map's rooms do.
class RoomTurretTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        GameAvatarValueConfig::instance().LoadTable();
    }
};
} // namespace

TEST_F(TurretTest, TheFirstShotWaitsTheDifficultysDelayAndOneInterval) {
    struct Case {
        GameDifficulty difficulty;
        int delay;
    };
    for (const Case& c : std::vector<Case>{{GameDifficulty::Easy, 12},
                                           {GameDifficulty::Normal, 14},
                                           {GameDifficulty::Hard, 18},
                                           {GameDifficulty::Profession, 22}}) {
        SCOPED_TRACE(c.delay);
        manager->m_battle->m_gameDifficulty = c.difficulty;
        makePlayer({0.f, 0.f, 5.f});
        steps(1);
        GameElement_Turret* turret = place(false);
        ASSERT_TRUE(turret);
        const int start = frame();
        EXPECT_EQ(turret->rotationTime, static_cast<float>(c.delay));
        EXPECT_EQ(turret->curState, SceneObjectState::active);
        EXPECT_EQ(turret->ObjectCamp(), Camp::none);
        // 1 s is 50 battle frames; the shot comes when strictly more have passed.
        EXPECT_EQ(firstShot(turret, 200), start + c.delay + 51);
        turret->curState = SceneObjectState::needRemove;
        steps(1);
    }
}

TEST_F(TurretTest, AShotIsCastByTheTurretsOwnAvatarWithItsAttackAndHitValues) {
    Avatar* player = makePlayer({0.f, 0.f, 5.f});
    steps(1);
    GameElement_Turret* turret = place(false, 0.2f);
    ASSERT_TRUE(turret);
    ASSERT_TRUE(firstShot(turret, 100));
    auto made = shots();
    ASSERT_EQ(made.size(), 1u);
    Avatar* caster = made[0]->caster();
    ASSERT_TRUE(caster);
    EXPECT_EQ(caster, turret->fakeAvatar.get());
    EXPECT_NE(caster, player);
    EXPECT_EQ(caster->ObjectCamp(), Camp::none);
    EXPECT_EQ(caster->m_property->m_attack(), turret->attack);
    EXPECT_EQ(caster->position(), turret->position());
    EXPECT_EQ(made[0]->m_processData->TryGetData<int>(EffectProcessData::EnemybehaviorToughnessDispel), 7);
    EXPECT_EQ(made[0]->m_processData->TryGetData<StiffLevel>(EffectProcessData::rootBehaviorStiffLevel), StiffLevel::L2);
    // The turret throws its own copy of the asset, launched with the turret's force.
    EXPECT_NE(turret->targetMagicBall, config->targetMagicBall);
    EXPECT_EQ(turret->targetMagicBall->force, config->force);
    // The turret's avatar never joins the battle.
    for (auto& a : manager->m_battle->m_avatarObjectList) EXPECT_NE(a, caster);
    for (auto& a : battle(manager).m_avatarObjectListBuffer) EXPECT_NE(a, caster);
}

// A turret is a trap of no side: its shot hurts the player it is fired at, and a monster that
// stands in its way as well.
TEST_F(TurretTest, ATurretsShotHurtsThePlayerAndAMonsterInItsWay) {
    for (const bool monsterInTheWay : {false, true}) {
        SCOPED_TRACE(monsterInTheWay ? "a monster in the way" : "the player");
        Avatar* player = makePlayer({0.f, 0.f, monsterInTheWay ? 5.f : 2.f});
        Avatar* struck = monsterInTheWay ? addAvatar(manager, Camp::Enemy, {0.f, 0.f, 2.f}, "Monster").get() : player;
        int hits = 0;
        struck->m_eventGroup.AddEvent(AvatarBattleEventType::avatarBeHitted, EventCallBack([&hits](EventInfos&) { ++hits; }));
        steps(1);
        const float hp = struck->m_property->m_HP();
        GameElement_Turret* turret = place(false, 0.2f);
        ASSERT_TRUE(turret);
        ASSERT_TRUE(firstShot(turret, 100));
        for (int i = 0; i < 100 && hits == 0; ++i) steps(1);
        steps(2);
        EXPECT_EQ(hits, 1);
        EXPECT_LT(struck->m_property->m_HP(), hp);
        turret->curState = SceneObjectState::needRemove;
        player->curState = struck->curState = SceneObjectState::needRemove;
        BattleTool::Instance().MainAvatar = nullptr;
        steps(2);
    }
}

TEST_F(TurretTest, APlayerOutOfRangeOrNotLevelIsNeverShotAt) {
    struct Case {
        const char* name;
        glm::vec3 at;
        bool shot;
    };
    for (const Case& c : std::vector<Case>{{"2.5 above", {0.f, 2.5f, 1.f}, false},
                                           {"2.5 below", {0.f, -2.5f, 1.f}, false},
                                           {"farther than the range", {0.f, 0.f, 10.5f}, false},
                                           {"1.9 above and near", {0.f, 1.9f, 3.f}, true}}) {
        SCOPED_TRACE(c.name);
        Avatar* player = makePlayer(c.at);
        steps(1);
        GameElement_Turret* turret = place(false, 0.2f, 10.f);
        ASSERT_TRUE(turret);
        EXPECT_EQ(firstShot(turret, 60).has_value(), c.shot);
        turret->curState = SceneObjectState::needRemove;
        player->curState = SceneObjectState::needRemove;
        BattleTool::Instance().MainAvatar = nullptr;
        steps(2);
    }
}

// While a page or a story line holds the battle (the monsters wait), the turret waits too.
TEST_F(TurretTest, ATurretHoldsItsFireWhileTheMonstersWait) {
    makePlayer({0.f, 0.f, 3.f});
    steps(1);
    GameElement_Turret* turret = place(false, 0.2f, 10.f);
    ASSERT_TRUE(turret);
    BattleTool::Instance().globalAIEnable = false;
    EXPECT_FALSE(firstShot(turret, 150).has_value());
    BattleTool::Instance().globalAIEnable = true;
    EXPECT_TRUE(firstShot(turret, 60).has_value());
}

TEST_F(TurretTest, AnAutoTurretTurnsTowardThePlayerAndFiresOnlyWhenFacingIt) {
    makePlayer({6.f, 0.f, 0.f}); // 90 degrees to the right of the turret's forward
    steps(1);
    GameElement_Turret* turret = place(true, 0.2f);
    ASSERT_TRUE(turret);
    const float rt = turret->rotationTime;
    int fired = 0;
    for (int i = 0; i < 120 && !fired; ++i) {
        const glm::vec3 before = turret->m_go->transform().forward();
        const int last = turret->lastFireFrame;
        steps(1);
        const glm::vec3 after = turret->m_go->transform().forward();
        const float cosBefore = before.x; // the player lies along +x
        const float turned = glm::degrees(std::atan2(after.x, after.z) - std::atan2(before.x, before.z));
        if (std::abs(turned) > 1e-4f) {
            // About the up axis, by the sine of the misalignment times the turning speed.
            EXPECT_NEAR(turned, std::sqrt(std::max(0.f, 1.f - cosBefore * cosBefore)) * rt, 1e-3f);
        }
        if (turret->lastFireFrame != last) {
            ++fired;
            EXPECT_GT(cosBefore, 0.99f);
        } else if (turned != 0.f) {
            EXPECT_LE(cosBefore, 0.99f);
        }
    }
    EXPECT_EQ(fired, 1);
}

// Once its room is cleared a turret holds its fire: the player may stand by the box in its reach.
TEST_F(RoomTurretTest, ATurretHoldsItsFireOnceItsRoomIsCleared) {
    eng::Object* ground = eng::Object::create("Ground");
    ground->transform().setPosition({0.f, -0.5f, 0.f});
    ground->addComponent<eng::BoxCollider>()->setSize({40.f, 1.f, 40.f});
    eng::Ref<Avatar> player;
    BattleTool::Instance().RefreshPlayer(glm::vec3(0.f, 0.f, 3.f), [&](Avatar* a) {
        player = a;
        BattleTool::Instance().MainAvatar = a;
    });
    ASSERT_TRUE(runUntil([&] { return player.get() != nullptr; }));
    RougeLikeRoom* room = makeRoom("Room", 2);
    eng::Object* spot = eng::Object::create("Turret", room->object());
    auto* point = spot->addComponent<GameElementSpawnPoint>();
    point->m_config = GameElementManager::Instance().GetElementWithType(GameElementType::turret, 1);
    ASSERT_TRUE(dynamic_cast<GameElement_Turret_Config*>(point->m_config.get()));
    enter(room, RewardType::buffReward01, {RewardType::hp_reward});
    ASSERT_TRUE(entered);
    auto* turret = dynamic_cast<GameElement_Turret*>(point->m_element.get());
    ASSERT_TRUE(turret);
    player->setPosition(glm::vec3(0.f, 0.f, 3.f));
    AvatarProperty& property = *player->m_property;
    // In the fight the turret strikes the player standing in its reach.
    const float full = property.m_HP();
    ASSERT_TRUE(runUntil([&] { return property.m_HP() < full; }, 200));

    room->m_eventGroup.Dispatch(RougeLikeRoomEvent::RoomClear, EventInfos{glm::vec3(1.f, 0.f, 2.f)});
    frames(20, 0.05); // a shot already in the air lands
    const float after = property.m_HP();
    const int fired = turret->lastFireFrame;
    for (int i = 0; i < 120; ++i) {
        player->setPosition(glm::vec3(0.f, 0.f, 3.f));
        frames(1, 0.05);
    }
    EXPECT_EQ(property.m_HP(), after);
    EXPECT_EQ(turret->lastFireFrame, fired);
    EXPECT_EQ(turret->curState, SceneObjectState::active) << "it stays standing";

    // The room drawn again brings a fresh turret that fights again.
    room->CloseRoom();
    frames(2, 0.05);
    enter(room, RewardType::buffReward01, {RewardType::hp_reward});
    auto* again = dynamic_cast<GameElement_Turret*>(point->m_element.get());
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->roomCleared);
}
