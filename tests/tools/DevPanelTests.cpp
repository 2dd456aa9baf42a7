/*
 * Drives the developer panel's test battle and monster factory without running frames: methods are
 * called directly and deaths are sent as events. The factory takes BattleTool's main avatar as the
 * player whose position fires its area, so a test builds a battle or sets that avatar before
 * expecting a spawn.
 */
#include "combat/avatar/GameAvatarValueConfig.h"
#include "core/GameFixture.h"
#include "engine/object/Scene.h"
#include "tools/devpanel/BattleMonsterFactory.h"
#include "tools/devpanel/BattleTest.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {
class DevPanelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
        // Building a test battle sends this event, and the counter shows that it is sent once per
        // build.
        BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::RefreshMainCamera,
                                                      EventCallBack([this](EventInfos&) { ++cameraRefreshes; }));
    }
    static std::vector<eng::Object*> managers() {
        std::vector<eng::Object*> out;
        for (BattleManager* m : eng::Scene::current().findObjectsOfType<BattleManager>(true)) out.push_back(m->object());
        return out;
    }
    // Avatars of the battle that are not the player, admitted or waiting.
    static std::vector<Avatar*> monsters(BattleManager* m) {
        // A fresh spawn can sit in the buffer until the battle admits it, so reading one list
        // would miss monsters.
        std::vector<Avatar*> out;
        auto& b = static_cast<Battle_ARPG&>(*m->m_battle);
        for (auto* list : {&b.m_avatarObjectList, &b.m_avatarObjectListBuffer})
            for (auto& a : *list)
                if (a && a->ObjectCamp() != Camp::player) out.push_back(a);
        return out;
    }
    int cameraRefreshes = 0;
};
} // namespace

TEST_F(DevPanelTest, TestBattleIsBuiltOnceThenResetAndTheOtherButtonsNeedIt) {
    auto* test = eng::Object::create("BattleTest")->addComponent<BattleTest>();
    test->m_GameDifficulty = GameDifficulty::Hard;
    const int gold = PlayerInfoManager::Instance().goldCoin();

    // Without a test battle, gold, clearing and the save are left alone.
    PlayerInfoManager::Instance().AddSoulStone(5);
    test->AddGold();
    test->DeleteSave();
    test->ClearTestBattle();
    EXPECT_EQ(PlayerInfoManager::Instance().goldCoin(), gold);
    // The five soul stones show that DeleteSave did nothing; once a battle is built, the same call
    // takes them to 0.
    EXPECT_EQ(PlayerInfoManager::Instance().soulStone(), 5);

    test->BuildTestBattle();
    BattleManager* manager = test->m_manager.get();
    ASSERT_NE(manager, nullptr);
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->ObjectCamp(), Camp::player);
    EXPECT_EQ(BattleTool::Instance().m_battle->m_gameDifficulty, GameDifficulty::Hard);
    EXPECT_EQ(cameraRefreshes, 1);

    // A second build keeps the manager but applies the new difficulty and asks for the camera
    // again.
    test->m_GameDifficulty = GameDifficulty::Normal;
    test->BuildTestBattle();
    EXPECT_EQ(test->m_manager.get(), manager);
    EXPECT_EQ(managers().size(), 1u);
    EXPECT_EQ(BattleTool::Instance().m_battle->m_gameDifficulty, GameDifficulty::Normal);
    EXPECT_EQ(cameraRefreshes, 2);

    test->AddGold();
    EXPECT_EQ(PlayerInfoManager::Instance().goldCoin(), gold + 1000);
    test->DeleteSave();
    EXPECT_EQ(PlayerInfoManager::Instance().soulStone(), 0);

    test->ClearTestBattle();
    EXPECT_FALSE(test->m_manager);
    EXPECT_TRUE(managers().empty());  // destroyed at once
}

TEST_F(DevPanelTest, FactorySpawnsWaveByWaveFromTheStrictInsideOfItsArea) {
    auto* test = eng::Object::create("BattleTest")->addComponent<BattleTest>();
    test->BuildTestBattle();
    BattleManager* manager = test->m_manager.get();
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    ASSERT_TRUE(manager && player);

    eng::Object* go = eng::Object::create("Factory");
    go->transform().setPosition({10, 0, 0});
    auto* factory = go->addComponent<BattleMonsterFactory>();
    // Centre and size, relative to the factory: x is 10 + 0 plus or minus 4 / 2, and z is 0 + 2
    // plus or minus 6 / 2.
    factory->m_bounds = {{0, 0, 2}, {4, 1, 6}};  // x in (8, 12), z in (-1, 5)
    // Three like waves, each pairing monster 2001 with place 0 and 2002 with place 1.
    for (int i = 0; i < 3; ++i) factory->waveList.push_back({{2001, 2002}, {0, 1}});
    eng::Object* point = eng::Object::create("Point");
    point->transform().setPosition({11, 0, 3});
    factory->posList = {eng::Ref<eng::Object>(point)};  // index 1 names nothing: placed before the player

    // On the edges and outside: armed and green.
    for (glm::vec3 at : {glm::vec3(8, 0, 2), glm::vec3(12, 0, 2), glm::vec3(10, 0, -1), glm::vec3(10, 0, 5),
                         glm::vec3(0, 0, 0)}) {
        // The edges themselves count as outside, so none of the five places fires the factory.
        player->setPosition(at);
        factory->UpdateArea();
        EXPECT_FALSE(factory->ifTriggered) << at.x << "," << at.z;
    }
    EXPECT_EQ(factory->colorState, glm::vec4(0, 1, 0, 1));
    EXPECT_TRUE(monsters(manager).empty());

    player->setPosition({8.01f, 0, 4.99f});
    factory->UpdateArea();
    EXPECT_TRUE(factory->ifTriggered);
    EXPECT_EQ(factory->colorState, glm::vec4(1, 0, 0, 1));
    std::vector<Avatar*> wave = monsters(manager);
    ASSERT_EQ(wave.size(), 2u);
    EXPECT_EQ(wave[0]->position().x, 11.f);
    factory->UpdateArea();  // fired: no second spawn while standing inside
    EXPECT_EQ(monsters(manager).size(), 2u);

    // Sends the death event without removing the avatar, so the dead stay in the lists and the
    // counts grow 2, 4, 6.
    auto kill = [](Avatar* a) { a->m_eventGroup.Dispatch(AvatarBattleEventType::avatarDead); };
    // Holds the monsters met so far; insert tells which ones belong to the new wave.
    std::set<Avatar*> seen(wave.begin(), wave.end());
    for (int w = 1; w < 3; ++w) {
        kill(wave[0]);
        EXPECT_EQ(monsters(manager).size(), seen.size());  // one death is not the wave
        kill(wave[1]);
        EXPECT_EQ(factory->currentWaveIndex, w);
        wave.clear();
        for (Avatar* a : monsters(manager))
            if (seen.insert(a).second) wave.push_back(a);
        ASSERT_EQ(wave.size(), 2u) << "wave " << w;
    }
    kill(wave[0]);
    kill(wave[1]);
    // Three waves of two make 6, and the index stays at 2, the last wave.
    EXPECT_EQ(monsters(manager).size(), 6u);  // after the last wave nothing more
    EXPECT_EQ(factory->currentWaveIndex, 2);

    // BossRush re-arms: wave 0 again once the player is inside.
    factory->BossRush();
    // The player has not moved since the first trigger, so the re-armed factory fires at this call
    // and adds two to the six.
    factory->UpdateArea();
    EXPECT_EQ(monsters(manager).size(), 8u);
    EXPECT_EQ(factory->currentWaveIndex, 0);
}

TEST_F(DevPanelTest, FactoryWaitsForAPlayerWithAnAgent) {
    makeManager();
    auto* factory = eng::Object::create("Factory")->addComponent<BattleMonsterFactory>();
    // Reaches from -50 to 50 around the factory, so a player at the origin is inside; what holds
    // the factory back is the missing player, then the missing agent.
    factory->m_bounds = {{0, 0, 0}, {100, 1, 100}};
    factory->waveList.push_back({{2001}, {0}});
    factory->UpdateArea();
    EXPECT_FALSE(factory->ifTriggered);
    EXPECT_EQ(factory->colorState, glm::vec4(0.f));  // no player: not even tested

    auto player = addAvatar(BattleManager::instance.get(), Camp::player, glm::vec3(0.f), "player");
    BattleTool::Instance().MainAvatar = player.get();
    // Takes away the agent but leaves the avatar, so a main avatar alone is not enough to fire.
    eng::Object::destroyImmediate(player->agent()->object());
    factory->UpdateArea();
    EXPECT_FALSE(factory->ifTriggered);

    // Out-of-range wave indices spawn nothing.
    factory->AddMonster(1);
    // One wave was added, so 0 is the one valid index; 1 and -1 lie just outside it.
    factory->AddMonster(-1);
    EXPECT_TRUE(monsters(BattleManager::instance.get()).empty());
}
