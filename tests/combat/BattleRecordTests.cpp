/*
 * Checks three keepers of battle facts: a short-lived memory, a gate on attack timing, and a
 * recorder of currency and perfect moves. The memory and rhythm tests write the shared frame
 * counter directly through at(), so time jumps without any battle step running. The recorder tests
 * instead dispatch events and change the player profile, then read the totals. Their order
 * matters: the recorder hears the avatar that was MainAvatar when it was enabled, so a new player
 * needs a disable and an enable.
 */
#include "combat/battle/BattleMemory.h"
#include "combat/battle/BattleRhythmSystem.h"
#include "combat/battle/GameRecorder.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "core/GameFixture.h"

#include <vector>

namespace {
class BattleRecordTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        manager = makeManager();
    }
    // Moves the clock that the tested classes read, without stepping the battle. A frame is 0.02
    // s, so 50 frames make one second.
    void at(int frame) { BattleTool::Instance().currentFrame = frame; }
    IEventGroup<AvatarBattleEventType>& bus() { return BattleTool::Instance().m_IEventGroup; }
    BattleManager* manager = nullptr;
};

} // namespace

TEST_F(BattleRecordTest, MemoryReadsForTenFramesAfterTheLastWriteOfAnyType) {
    auto a = addAvatar(manager, Camp::Enemy, {0, 0, 0}, "a");
    auto b = addAvatar(manager, Camp::Enemy, {1, 0, 0}, "b");
    BattleMemory memory;
    const auto hit = BattleMemoryType::lastHittedAvatar;
    const auto other = static_cast<BattleMemoryType>(1);
    auto seen = [&](BattleMemoryType t) {
        std::vector<SceneObject*> out;
        memory.ForeachMemory(t, [&](SceneObject* o) { out.push_back(o); });
        return out;
    };
    at(100);
    memory.AddMemoryInfo(hit, a.get(), false);
    memory.AddMemoryInfo(hit, a.get(), false); // repeats kept
    // The tenth frame after the write at 100 still counts; the eleventh, 111, does not.
    at(110);
    EXPECT_EQ(seen(hit), (std::vector<SceneObject*>{a.get(), a.get()}));
    at(111);
    EXPECT_TRUE(seen(hit).empty());
    EXPECT_EQ(memory.GetMemoryCount(hit), 2); // stale, not gone

    at(200);
    // Passing true leaves a in the list once, although two stale entries of it were there. Passing
    // false above kept both.
    memory.AddMemoryInfo(hit, a.get(), true);
    at(205);
    memory.AddMemoryInfo(other, b.get(), false);
    // The hit was written 15 frames ago, yet it still reads: the write of the other type at 205
    // renewed the one shared window, which now ends at 205 + 10 = 215.
    at(215);
    EXPECT_EQ(seen(hit), (std::vector<SceneObject*>{a.get()}));
    EXPECT_EQ(seen(other), (std::vector<SceneObject*>{b.get()}));
    at(216);
    EXPECT_TRUE(seen(other).empty());

    memory.Clear(hit);
    EXPECT_EQ(memory.GetMemoryCount(hit), 0);
    EXPECT_EQ(memory.GetMemoryCount(static_cast<BattleMemoryType>(7)), 0);
}

TEST_F(BattleRecordTest, AttackRhythmOpensStrictlyAfterTheMinimumInterval) {
    auto& rhythm = BattleRhythmSystem::Instance();
    EXPECT_FLOAT_EQ(rhythm.minInterval, GlobalValuePropertyConfig::config().minAttackInterval);
    rhythm.minInterval = 2.f;
    at(50);
    rhythm.SuccessAttackInstruct();
    EXPECT_EQ(rhythm.lastAttackInstructFrame, 50);
    // 100 frames x 0.02 s equals the interval, which is not enough; frame 151 gives 2.02 s and
    // opens the gate.
    at(150); // exactly 2 s
    EXPECT_FALSE(rhythm.IfAttackRhythmEnable());
    at(151);
    EXPECT_TRUE(rhythm.IfAttackRhythmEnable());
}

TEST_F(BattleRecordTest, RecorderCountsNetCurrencyAndThePlayersPerfectMoves) {
    ASSERT_TRUE(manager->m_GameRecorder);
    GameRecorder& recorder = *manager->m_GameRecorder;
    auto player = addAvatar(manager, Camp::player, {0, 0, 0}, "player");
    // Must come before OnEnable, which binds the recorder to the current main avatar.
    BattleTool::Instance().MainAvatar = player.get();
    recorder.OnEnable();

    auto& profile = PlayerInfoManager::Instance();
    profile.AddSoulStone(10);
    // Spending is subtracted from the sum, so 10 - 4 leaves 6.
    profile.AddSoulStone(-4);
    profile.AddJade(3);
    player->m_eventGroup.Dispatch(AvatarBattleEventType::PerfectDodge);
    player->m_eventGroup.Dispatch(AvatarBattleEventType::PerfectDodge);
    player->m_eventGroup.Dispatch(AvatarBattleEventType::PerfectParry);
    bus().Dispatch(AvatarBattleEventType::PerfectDodge); // the global bus does not count
    EXPECT_EQ(recorder.soulStoneSum, 6);
    EXPECT_EQ(recorder.jadeStoneSum, 3);
    EXPECT_EQ(recorder.perfectDodgeCount, 2);
    EXPECT_EQ(recorder.perfectParryCount, 1);
    // A perfect dodge does not also count as a plain dodge.
    EXPECT_EQ(recorder.dodgeCount, 0);

    // Rebound to a new player: zeroed, and the old avatar's bus is no longer heard.
    auto next = addAvatar(manager, Camp::player, {2, 0, 0}, "next");
    BattleTool::Instance().MainAvatar = next.get();
    // MainAvatar already points to the new player here, so OnDisable has to let go of the avatar
    // it was bound to, not the current one.
    recorder.OnDisable();
    recorder.OnEnable();
    EXPECT_EQ(recorder.soulStoneSum, 0);
    player->m_eventGroup.Dispatch(AvatarBattleEventType::PerfectDodge);
    next->m_eventGroup.Dispatch(AvatarBattleEventType::PerfectParry);
    EXPECT_EQ(recorder.perfectDodgeCount, 0);
    EXPECT_EQ(recorder.perfectParryCount, 1);

    recorder.OnDisable();
    profile.AddSoulStone(5);
    EXPECT_EQ(recorder.soulStoneSum, 0);
}

TEST_F(BattleRecordTest, BattleInitialisationMakesAFreshRecorderAndThePlayerRebuildReArmsIt) {
    ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
    // Rebuilding the player also arms the recorder: the test never calls OnEnable itself, yet the
    // dodge below is counted.
    BattleTool::Instance().RefreshPlayer({0, 0, 0}, nullptr);
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    ASSERT_TRUE(player);
    player->m_eventGroup.Dispatch(AvatarBattleEventType::PerfectDodge);
    EXPECT_EQ(manager->m_GameRecorder->perfectDodgeCount, 1);

    manager->IniteBattle(std::make_unique<Battle_ARPG>());
    EXPECT_EQ(manager->m_GameRecorder->perfectDodgeCount, 0);
    PlayerInfoManager::Instance().AddSoulStone(2); // not heard before the next rebuild
    EXPECT_EQ(manager->m_GameRecorder->soulStoneSum, 0);
}
