/*
 * Checks that the battle is reached through BattleManager::instance and not only through the
 * reference a launcher keeps. One test makes fresh launchers and lets them end a manager that the
 * fixture made. The other takes the training launcher's own reference away before the start event
 * and expects the player's avatar under the manager in play.
 */
#include "core/GameFixture.h"
#include "engine/object/Template.h"
#include "run/dungeon/OmbrelLikeLauncher.h"
#include "run/launcher/BattleSceneLauncher.h"
#include "run/launcher/RoguelikeLauncher.h"

#include <functional>
#include <string>
#include <vector>

namespace {
class BattleManagerPathTest : public GameFixture {};
} // namespace

// The launchers end the battle manager in play (BattleManager::instance), also one that another
// launcher made.
TEST_F(BattleManagerPathTest, LaunchersEndTheManagerInPlay) {
    struct Case {
        std::string name;
        std::function<void()> end;
    };
    const std::vector<Case> cases = {
        {"RoguelikeLauncher",
         [] { eng::Object::create("Launcher")->addComponent<RoguelikeLauncher>()->ClearBattle(); }},
        {"OmbrelLikeLauncher",
         [] { eng::Object::create("Launcher")->addComponent<OmbrelLikeLauncher>()->DisableBattle(); }},
    };
    for (const Case& c : cases) {
        // The Ref turns empty when its manager is destroyed, so it proves the end of this very
        // manager; the check on instance proves that no other took its place.
        eng::Ref<BattleManager> manager(makeManager());
        ASSERT_EQ(BattleManager::instance.get(), manager.get()) << c.name;
        c.end();
        EXPECT_FALSE(manager) << c.name;
        EXPECT_FALSE(BattleManager::instance) << c.name;
        frames(1, 0.05);
    }
}

// The training ground's start builds its scene in the battle manager in play.
TEST_F(BattleManagerPathTest, TheTrainingGroundStartsInTheManagerInPlay) {
    eng::Object* start = eng::Templates::instantiate("Scenes/TrainingStart");
    ASSERT_NE(start, nullptr);
    auto* launcher = start->getComponent<BattleSceneLauncher>();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(BattleManager::instance);
    // Without its own reference the launcher can build the scene only by way of
    // BattleManager::instance.
    launcher->m_manager.reset();
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
    // The avatar may come some frames after the event; the wait ends after 50 frames of 0.02 s,
    // one second.
    for (int i = 0; i < 50 && !BattleTool::Instance().MainAvatar; ++i) frames(1, 0.02);
    ASSERT_TRUE(BattleTool::Instance().MainAvatar);
    EXPECT_EQ(BattleTool::Instance().MainAvatar->m_go->parent(), BattleManager::instance->object());
}
