/*
 * Covers how a launcher prepares a battle. Enabling it copies its scene settings into the shared
 * BattleTool and then runs its hooks, while RefeshBattleManager creates the manager once and
 * afterwards only resets that manager's battle. The tests compare pointers to tell a reset from a
 * replacement.
 */
#include "core/GameFixture.h"
#include "combat/launcher/GameLauncher.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"

namespace {
class GameLauncherTest : public GameFixture {};

class CountingLauncher : public GameLauncher {
public:
    int enables = 0, disables = 0;
    // Starts with a mode other than the one the test sets, so a hook that ran before the copy
    // would be noticed.
    InteractiveMode modeSeenAtEnable = InteractiveMode::Keyboard;
    void OnLauncherEnable() override {
        ++enables;
        modeSeenAtEnable = BattleTool::Instance().m_InteractiveMode;
    }
    void OnLauncherDisable() override { ++disables; }
};
} // namespace

TEST_F(GameLauncherTest, FirstRefreshMakesTheKeptManagerAndLaterOnesResetItsBattle) {
    auto* launcher = eng::Object::create("Launcher")->addComponent<GameLauncher>();
    launcher->RefeshBattleManager();
    BattleManager* manager = launcher->m_manager.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->object()->name(), "BattleManager");
    EXPECT_TRUE(manager->object()->keptAcrossLoads());
    ASSERT_NE(dynamic_cast<Battle_ARPG*>(manager->m_battle.get()), nullptr);
    // The tool and the manager must refer to one and the same battle, because code reaches it
    // through either.
    EXPECT_EQ(BattleTool::Instance().m_battle.get(), manager->m_battle.get());
    EXPECT_EQ(BattleManager::instance.get(), manager);

    // Leaves an avatar and a lock behind, so that the second refresh has something to undo.
    addAvatar(manager, Camp::Enemy, {});
    steps(1);
    manager->m_battle->ifLocked = true;
    // The manager outlives this body (it ends in TearDown), so the count must too.
    auto ends = std::make_shared<int>(0);
    manager->m_battleEventGroup.AddEvent(BattleEventType::OnBattleEnd, [ends](EventInfos&) { ++*ends; });
    BattleBase* battle = manager->m_battle.get();

    // Keeps both the manager and its battle object, so pointers to them stay valid. The battle is
    // emptied and unlocked, and its end event is raised exactly once, which lets listeners finish
    // the old battle.
    launcher->RefeshBattleManager();
    EXPECT_EQ(launcher->m_manager.get(), manager);
    EXPECT_EQ(manager->m_battle.get(), battle);
    EXPECT_TRUE(battle->m_avatarObjectList.empty());
    EXPECT_FALSE(battle->ifLocked);
    EXPECT_EQ(*ends, 1);
    frames(1);
    EXPECT_EQ(eng::Scene::current().findObjectsOfType<BattleManager>().size(), 1u);
}

TEST_F(GameLauncherTest, SceneSettingsReachTheBattleContextWhenEnabled) {
    useDataFolder();
    writeResource("Scenes/Start.tpl", R"({"name": "Start", "components": [{"type": "GameLauncher",
        "m_InteractiveMode": 0, "globalAIEnable": false, "enableBattleBehaviorFrameDebug": true}]})");
    // Nothing calls the launcher here: instantiating the template enables it, and that alone must
    // carry the settings over.
    eng::Object* start = eng::Templates::instantiate("Scenes/Start");
    ASSERT_NE(start, nullptr);
    BattleTool& tool = BattleTool::Instance();
    EXPECT_EQ(tool.m_InteractiveMode, InteractiveMode::TouchScreen);
    EXPECT_FALSE(tool.IfKeyBoard());
    EXPECT_FALSE(tool.globalAIEnable);
    EXPECT_TRUE(tool.enableBattleBehaviorFrameDebug);
}

TEST_F(GameLauncherTest, HooksRunAfterTheCopy) {
    eng::Object* go = eng::Object::create("Launcher");
    // Inactive first, so that adding the component does not enable it yet. The mode can then be
    // set before the one enabling that is counted.
    go->setActive(false);
    auto* launcher = go->addComponent<CountingLauncher>();
    launcher->m_InteractiveMode = InteractiveMode::TouchScreen;
    go->setActive(true);
    EXPECT_EQ(launcher->enables, 1);
    // A hook may rely on BattleTool already holding this launcher's settings.
    EXPECT_EQ(launcher->modeSeenAtEnable, InteractiveMode::TouchScreen);
    go->setActive(false);
    EXPECT_EQ(launcher->disables, 1);
}
