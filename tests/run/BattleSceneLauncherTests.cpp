#include "behaviour/ai/AIBase.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "core/GameFixture.h"
#include "engine/object/Template.h"
#include "progression/fairy/SceneObject_Fairy.h"
#include "progression/profile/PlayerInfoManager.h"
#include "run/launcher/BattleSceneLauncher.h"

#include <string>
#include <vector>

namespace {
// The start scene as the game opens it, and its start.
class BattleSceneLauncherTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng::Object* start = eng::Templates::instantiate("Scenes/TrainingStart");
        ASSERT_NE(start, nullptr);
        launcher = start->getComponent<BattleSceneLauncher>();
        ASSERT_NE(launcher, nullptr);
    }
    // The avatar standing on the marker (on the ground plane), none when there is none.
    Avatar* standingOn(const char* marker) const {
        eng::Object* scene = eng::Object::find("TrainingGround");
        eng::Object* m = scene ? scene->findChild(marker) : nullptr;
        if (!m) return nullptr;
        const glm::vec3 at = m->transform().position();
        Avatar* found = nullptr;
        launcher->m_manager->m_battle->ForeachAvatar([&](Avatar* a) {
            const glm::vec3 d = a->position() - at;
            if (glm::length(glm::vec2(d.x, d.z)) < 0.3f) found = a;
        });
        return found;
    }
    static bool hostileTo(Avatar* monster, Avatar* player) {
        bool hostile = false;
        if (monster && monster->m_ai)
            monster->m_ai->ForeachHostileAvatarList([&](AvatarHostile& h) { hostile |= h.hostileAvatar() == player; });
        return hostile;
    }

    BattleSceneLauncher* launcher = nullptr;
};
} // namespace

// The launcher makes the battle manager at once and waits; the start builds the scene from its
// markers: the dummy first, then the player with the fairy, then the monsters against it.
TEST_F(BattleSceneLauncherTest, TheStartBuildsTheSceneItsMarkersDescribe) {
    ASSERT_TRUE(launcher->m_manager);
    EXPECT_EQ(launcher->m_manager->object()->name(), "BattleManager");
    frames(3, 0.02);
    EXPECT_EQ(eng::Object::find("TrainingGround"), nullptr) << "nothing before the start";

    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
    for (int i = 0; i < 50 && !BattleTool::Instance().MainAvatar; ++i) frames(1, 0.02);
    frames(2, 0.02); // admitted at the next battle step

    Avatar* player = BattleTool::Instance().MainAvatar.get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(standingOn("PlayerStart"), player);
    Avatar* dummy = standingOn("DummyStart");
    ASSERT_NE(dummy, nullptr);
    EXPECT_FALSE(hostileTo(dummy, player));
    std::vector<std::string> monsters;
    for (const char* marker : {"MonsterStart_0", "MonsterStart_1", "MonsterStart_2"}) {
        Avatar* monster = standingOn(marker);
        ASSERT_NE(monster, nullptr) << marker;
        EXPECT_TRUE(hostileTo(monster, player)) << marker;
        monsters.push_back(monster->c_Name);
    }
    EXPECT_NE(monsters[0], monsters[1]);
    EXPECT_NE(monsters[1], monsters[2]);
    EXPECT_TRUE(SceneObject_Fairy::Current()) << "the fairy comes along";
}
