/*
 * Drives a RogueRoomFloor from its start to its hand-over. The fixture gives it a starting room,
 * three template paths and a following floor. The test then listens for room changes and for the
 * floor's end, draws rooms by kind, and reports rooms over by hand until the floor names its
 * successor.
 */
#include "core/GameFixture.h"
#include "core/resource/ResourcesManager.h"
#include "run/room/RogueRoomFloor.h"
#include "run/room/RougeLikeRoom.h"

#include <string>
#include <vector>

namespace {
class RoomFloorTest : public GameFixture {
protected:
    // A failed ASSERT here ends the set-up, and GoogleTest then skips the test body, so the tests
    // may use firstRoom unchecked.
    void SetUp() override {
        GameFixture::SetUp();
        manager = makeManager();
        eng::Object* first = ResourcesManager::instance().LoadSceneTemplateSynchronous("DefaultMap/Room_SeaShore");
        ASSERT_TRUE(first);
        // Switched on, so that finding it inactive after the first OnRoomOver shows that the floor
        // closed it.
        first->setActive(true);
        floor = eng::Object::create("Floor")->addComponent<RogueRoomFloor>();
        floor->firstRoom = first->getComponent<RougeLikeRoom>();
        floor->roomDatabase = {"DefaultMap/Room_SeaCove", "DefaultMap/Room_SeaLagoon", "DefaultMap/Room_SeaStore"};
        next = eng::Object::create("Next")->addComponent<RogueRoomFloor>();
        floor->nextRoomFloor = next;
    }
    BattleManager* manager = nullptr;
    RogueRoomFloor* floor = nullptr;
    RogueRoomFloor* next = nullptr;
};
} // namespace

TEST_F(RoomFloorTest, RoomsComeByKindNeverTheListsLastAndTheFloorEndsAfterItsCount) {
    EXPECT_EQ(BattleTool::Instance().GameProcess, 1.f);
    std::vector<std::pair<int, int>> changes;
    // Both listeners write to locals by reference, so these events may be raised only while the
    // test body runs.
    manager->m_battleEventGroup.AddEvent(BattleEventType::OnBattleRoomChange, EventCallBack([&](EventInfos& i) {
        const int* level = GetInfo<int>(i, 0);
        const int* index = GetInfo<int>(i, 1);
        if (level && index) changes.push_back({*level, *index});
    }));
    RogueRoomFloor* over = nullptr;
    floor->m_eventGroup.AddEvent(RogueRoomFloorEvent::roomFloorOver, EventCallBack([&](EventInfos& i) {
        if (auto* f = GetInfo<RogueRoomFloor*>(i, 0)) over = *f;
    }));

    floor->IniteFloor();
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(floor->roomDic[RougeLikeRoomType::battleRoom].size(), 2u);
    EXPECT_EQ(floor->roomDic[RougeLikeRoomType::storeRoom].size(), 1u);
    // One draw could give the expected room by chance: were both battle rooms equally likely,
    // eight in a row would come once in 256 runs.
    for (int i = 0; i < 8; ++i) {
        RougeLikeRoom* room = floor->LoadRoom(RougeLikeRoomType::battleRoom);
        ASSERT_TRUE(room);
        EXPECT_EQ(room->object()->name(), "Room_SeaCove"); // never the list's last
        EXPECT_EQ(room->object()->parent(), floor->object());
        eng::Object::destroy(room->object());
    }
    // The capture must exist before the failing LoadRoom, or the error line is missed.
    eng::LogCapture log;
    EXPECT_FALSE(floor->LoadRoom(RougeLikeRoomType::bossRoom));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "RogueRoomFloor has no room of type->0"));

    EventInfos battleRoom{RougeLikeRoomType::battleRoom};
    floor->OnRoomOver(battleRoom);
    EXPECT_EQ(floor->currentRoomIndex, 1);
    EXPECT_FALSE(floor->firstRoom->object()->activeSelf());
    ASSERT_EQ(floor->runtimeRoomList.size(), 2u);
    floor->OnRoomOver(battleRoom); // the floor's last room: nothing more
    EXPECT_EQ(floor->runtimeRoomList.size(), 2u);
    EXPECT_FALSE(over);
    floor->OnRoomOver(battleRoom);
    EXPECT_EQ(over, next);
    EXPECT_EQ(changes.back(), (std::pair<int, int>{1, 3}));
}
