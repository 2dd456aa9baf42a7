/*
 * Runs the first battle room inside a started game. The fixture goes through the launcher until
 * the player stands in the home room, and the tests go on from there. One looks at the weapon disc
 * of the home room; the other enters the battle room through its task, waits for the fixed and the
 * timed monsters and then reports the player's death. The avatar counts are relative to the number
 * before entering.
 */
#include "behaviour/ai/AIBase.h"
#include "core/singleton/TaskHostAgent.h"
#include "run/RunFlowFixture.h"
#include "run/element/GameElement_WeaponWheelDisc.h"
#include "run/interactive/InteractiveObject.h"
#include "run/interactive/RunItemLink.h"
#include "run/room/RoguelikeFirstBattleRoom.h"

#include <vector>

namespace {
class FirstBattleRoomTest : public RunFlowFixture {
protected:
    // A fatal failure in here keeps the test body from running, so the tests can rely on the home
    // room being there.
    void SetUp() override {
        RunFlowFixture::SetUp();
        RunItemLink::InstallRunInventory();
        makeLauncher(true);
        BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
        ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }));
    }
    int avatarCount() const {
        int n = 0;
        BattleTool::Instance().m_battle->ForeachAvatar([&](Avatar*) { ++n; });
        return n;
    }
    // Searches the battle's list and also its buffer, where new objects wait until a battle step
    // takes them. Objects marked needRemove may still be in either and are left out.
    template <typename T>
    static std::vector<T*> elements() {
        std::vector<T*> out;
        BattleBase& battle = *BattleTool::Instance().m_battle;
        for (auto* list : {&battle.m_sceneObjectList, &battle.m_sceneObjectBuffer})
            for (auto& o : *list)
                if (auto* t = dynamic_cast<T*>(o); t && t->curState != SceneObjectState::needRemove) out.push_back(t);
        return out;
    }
};
} // namespace

// The second check matters when the weapon list is empty: 0 == 0 would pass the first.
TEST_F(FirstBattleRoomTest, TheHomeRoomShowsEveryWeaponOnItsDisc) {
    auto discs = elements<GameElement_WeaponWheelDisc>();
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_EQ(discs[0]->m_InteractiveObject.size(), RunItemLink::WeaponList().size());
    EXPECT_FALSE(discs[0]->m_InteractiveObject.empty());
}

TEST_F(FirstBattleRoomTest, TheRoomPlacesThePlayerSpawnsItsMonstersAndLeadsHomeAfterADeath) {
    // The monsters fight for real: the player must outlast the wait for the timed spawn.
    player()->m_property->MaxHp = 1000000;
    player()->m_property->Hp = 1000000.f;
    const int before = avatarCount();
    std::vector<std::string> titles;
    BattleManager::instance->m_battleEventGroup.AddEvent(BattleEventType::OnBattleRoomChange, EventCallBack([&](EventInfos& i) {
        if (auto* t = GetInfo<std::string>(i, 0)) titles.push_back(*t);
    }));
    RoguelikeFirstBattleRoom* entered = nullptr;
    // The task runs at once up to its first wait, so the title is already out when start returns,
    // while the callback comes only in a later frame.
    TaskHostAgent::instance()->tasks().start(RoguelikeFirstBattleRoom::EnterPlayerRoom([&](RoguelikeFirstBattleRoom* r) { entered = r; }));
    EXPECT_EQ(titles.size(), 1u);
    EXPECT_FALSE(entered); // a frame later
    ASSERT_TRUE(runUntil([&] { return entered != nullptr; }, 10));
    RoguelikeFirstBattleRoom* room = RoguelikeFirstBattleRoom::curRogueFirstBattleRoom.get();
    ASSERT_EQ(room, entered);
    EXPECT_TRUE(room->enableAutoAdd);
    // Both fixed monsters, hostile to the player at 99.
    ASSERT_TRUE(runUntil([&] { return avatarCount() >= before + 2; }, 20));
    // Exactly two: the timed spawn must not have come yet.
    EXPECT_EQ(avatarCount(), before + 2);
    // A timed spawn once addMonsterInterval has passed.
    ASSERT_TRUE(runUntil([&] { return avatarCount() == before + 3; }, 400));

    // Created only now, so that it counts just the lines logged from the death on.
    eng::LogCapture log;
    // The room's own handler (the launcher's would clear the scenes first).
    EventInfos none;
    room->OnPlayerDead(none);
    // 30 frames of 0.05 s are 1.5 s, past the delay of 1 s; the count of one shows that the
    // request is not repeated.
    frames(30, 0.05); // playerDeadDelay is 1 s
    EXPECT_EQ(log.count("RoguelikeFirstBattleRoom->AskEnterPlayerRoom"), 1);
    frames(2, 0.05);
    EXPECT_FALSE(RoguelikeFirstBattleRoom::curRogueFirstBattleRoom);
}
