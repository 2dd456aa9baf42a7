/*
 * Checks the level system's experience table and its start-up against a JSON asset in a data
 * folder. The singleton is built on first use, so a test puts its folder, asset and any log
 * capture in place before it calls Instance().
 */
#include "ProfileFixture.h"

#include "engine/base/Log.h"

namespace {
class PlayerLevelSystemTest : public ProfileFixture {};
} // namespace

TEST_F(PlayerLevelSystemTest, AMissingAssetGivesTheClassValuesAndAnError) {
    useDataFolder();
    eng::LogCapture log;
    PlayerLevelSystem& s = PlayerLevelSystem::Instance();
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "未创建 PlayerLevelSystem"));
    EXPECT_EQ(s.level0Experience, 100);
    EXPECT_EQ(&PlayerLevelSystem::Instance(), &s);
    // Still one message after the second Instance() call: the failed load is reported once and the
    // object built from class values is kept.
    EXPECT_EQ(log.count("未创建 PlayerLevelSystem"), 1u);
}

TEST_F(PlayerLevelSystemTest, BeginStartsAtLevelOneAndListensForDeaths) {
    useDataFolder();
    writeResource("PlayerLevelSystem.json", R"({"type": "PlayerLevelSystem", "level0Experience": 50})");
    PlayerLevelSystem& s = PlayerLevelSystem::Instance();
    EXPECT_EQ(s.GetLevelExp(1), 50);
    EXPECT_EQ(s.GetLevelExp(2), 54);  // ceil(3.01) + 50
    EXPECT_EQ(s.GetLevelExp(10), 60);
    EXPECT_EQ(s.GetLevelExp(0), 50);  // below 1 counts as 1
    s.BeginPlayerLevelSystem();
    EXPECT_EQ(s.currentLevel, 1);
    EXPECT_EQ(s.currentExp, 0);
    EXPECT_EQ(s.currentLevelNeedExp, 50);
    EXPECT_TRUE(BattleTool::Instance().m_IEventGroup.IfContainEvent(
        AvatarBattleEventType::avatarDead, EventCallBack(&s, &PlayerLevelSystem::OnAvatarDead)));
}
