/*
 * Drives one monster group through its life in a room: it draws a list of monsters, brings them in
 * batches through portals, refills the field as they die and reports the room clear once. The
 * tests call InitializeRoomElement, advance time with steps() and report deaths by calling
 * OpenMonsterDead themselves. Index, field count and dead count must agree along the way, also for
 * ids that have no avatar. The last two tests look at what a death drops and how the group's
 * random source is seeded.
 */
#include "combat/avatar/AvatarProperty.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "run/RoomFixture.h"
#include "run/interactive/InteractiveEffectItem.h"
#include "run/room/RougeRoomElement_MonsterGroup.h"

#include <tuple>

namespace {
// Sets up a player, a room and one group of seven monsters, and counts the RoomClear events in
// clears. The pointers are set in SetUp and do not own their objects.
class MonsterGroupTest : public RoomFixture {
protected:
    void SetUp() override {
        // The base comes first: the map and the manager used below are its work.
        RoomFixture::SetUp();
        GameAvatarValueConfig::instance().LoadTable();
        auto& values = GlobalValuePropertyConfig::config();
        // Short enough that the 12 steps used below, about 0.24 s, carry a monster out of its
        // portal.
        values.monsterPortalDelay = 0.2f;
        // Keeps weapons out of the drops; the weapon test raises it to 1.
        values.monsterDropWeapon = 0.f;
        map->m_config.monsterCountArray = {7};
        map->m_config.mapMonsterIDList = {2001, 2002};
        // Equal weights at both ends blend to the same 10 in any room, so the mix does not depend
        // on where the room lies.
        map->m_config.monsterWeight = {{10, 10}, {10, 10}};
        player = makePlayer({0.f, 0.f, -6.f});
        room = makeRoom("Room", 2);
        room->object()->setActive(true);
        eng::Object* go = eng::Object::create("Group", room->object());
        group = go->addComponent<RougeRoomElement_MonsterGroup>();
        // 16 by 16 around the origin, so the spots must lie within 8 on x and z. The player at z =
        // -6 stands inside it.
        group->m_bounds.size = {16.f, 1.f, 16.f};
        group->m_room = room;
        room->m_eventGroup.AddEvent(RougeLikeRoomEvent::RoomClear, EventCallBack([this](EventInfos&) { ++clears; }));
    }
    void TearDown() override {
        // Empties the shared value table that SetUp filled, so that later tests do not find these
        // rows.
        GameAvatarValueConfig::instance().avatarPropertyConfigDic.clear();
        RoomFixture::TearDown();
    }
    // Entries whose avatar has been removed are empty and are passed over. The result is a
    // snapshot of plain pointers: take a new one after steps(), which may remove avatars.
    std::vector<Avatar*> alive() const {
        std::vector<Avatar*> out;
        for (auto& a : group->avaliableMonster)
            if (a) out.push_back(a.get());
        return out;
    }
    // Pick-ups of an asset lying in the battle.
    int pickups(const std::string& asset) const {
        int n = 0;
        // The battle keeps its objects in two containers, the list and a buffer, and a drop counts
        // in either one.
        for (auto* list : {&manager->m_battle->m_sceneObjectList, &manager->m_battle->m_sceneObjectBuffer})
            for (auto& o : *list)
                if (auto* item = dynamic_cast<InteractiveEffectItem*>(o))
                    if (item->m_go && item->m_go->name().ends_with(asset)) ++n;
        return n;
    }
    Avatar* player = nullptr;
    RougeLikeRoom* room = nullptr;
    RougeRoomElement_MonsterGroup* group = nullptr;
    int clears = 0;
};
} // namespace

// The answers equal the smaller of perfect - current and total - (index + 1), and not less than 0.
// For 3, 1, 7, 5 the field wants 2 but only 7 - 6 = 1 is left, so one comes; for 3, 5, 9, 4 the
// field is over-full and none comes.
TEST_F(MonsterGroupTest, RefillBringsTheFieldBackToThreeWithinWhatIsLeft) {
    // perfect, on the field, total, index of the last begun -> how many come
    const std::tuple<int, int, int, int, int> cases[] = {
        {3, 0, 7, 2, 3}, {3, 2, 7, 2, 1}, {3, 1, 7, 3, 2}, {3, 1, 7, 5, 1}, // never past the rest
        {3, 3, 7, 3, 0},                                                   // the field is full
        {3, 0, 7, 6, 0},                                                   // all begun
        {3, 5, 9, 4, 0},
    };
    for (auto [perfect, current, total, index, n] : cases)
        EXPECT_EQ(RougeRoomElement_MonsterGroup::RefillCount(perfect, current, total, index), n)
            << perfect << " " << current << " " << total << " " << index;
}

TEST_F(MonsterGroupTest, SevenMonstersComeInBatchesAtFreeSpotsAndClearTheRoomOnce) {
    int envClears = 0;
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::EnviromentClear, EventCallBack([&](EventInfos&) { ++envClears; }));
    group->InitializeRoomElement();
    EXPECT_EQ(group->totalMonsterCount, 7);
    // The whole list is drawn at the start, before a monster appears; the batches only walk along
    // it.
    EXPECT_EQ(group->waveMonsterList.size(), 7u);
    // A step is about 0.02 s, so 95 steps end shortly before the 2 s wait is over and 10 more take
    // it past.
    steps(95);
    EXPECT_EQ(group->monsterIndex, -1) << "the first batch waits 2 s";
    steps(10);
    // monsterIndex is the index of the last monster begun, with -1 for none, so one more than it
    // is the number begun. The first batch varies between one and three.
    const int first = group->monsterIndex + 1;
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 3);
    EXPECT_EQ(group->currentMonsterCount, 0) << "still behind their portals";
    steps(12);
    ASSERT_EQ(static_cast<int>(alive().size()), first);
    for (Avatar* a : alive()) {
        EXPECT_LE(std::abs(a->position().x), 8.f);
        EXPECT_LE(std::abs(a->position().z), 8.f);
        EXPECT_GT(glm::distance(a->position(), player->position()), 0.5f);
    }
    int dead = 0;
    while (!alive().empty()) {
        Avatar* victim = alive().front();
        EventInfos infos{victim};
        // Reports the death by hand, with the avatar as the first info, in place of a fight.
        group->OpenMonsterDead(infos);
        // Marks the avatar for removal from the battle. Without it alive() would go on returning
        // the victim and the loop would report it again.
        victim->curState = SceneObjectState::needRemove;
        ++dead;
        steps(12);
        // Three stand while enough are left: after 4 deaths min(3, 3) = 3, after 5 only 2, after 7
        // none, which ends the loop.
        EXPECT_EQ(static_cast<int>(alive().size()), std::min(3, 7 - dead)) << "after " << dead;
        EXPECT_EQ(group->currentMonsterCount, static_cast<int>(alive().size()));
        EXPECT_LE(group->monsterIndex + 1, 7);
        ASSERT_LE(dead, 7);
    }
    EXPECT_EQ(dead, 7);
    EXPECT_EQ(clears, 1);
    // The cast gives the info the type Avatar* although it is null. A death after the clear, even
    // without an avatar, must not report the room again.
    EventInfos late{static_cast<Avatar*>(nullptr)};
    group->OpenMonsterDead(late);
    EXPECT_EQ(clears, 1) << "reported once";
    EXPECT_EQ(envClears, 1);

    // The same room object later draws a new list and clears again.
    group->InitializeRoomElement();
    // Initializing again must put back the clear flag, the dead count and the index; a flag left
    // set would keep the second visit from clearing.
    EXPECT_FALSE(group->hadClear);
    EXPECT_EQ(group->deadMonsterCount, 0);
    EXPECT_EQ(group->monsterIndex, -1);
}

TEST_F(MonsterGroupTest, AGroupWithoutMonstersClearsAtOnceAndAMissingAvatarStillCounts) {
    map->m_config.monsterCountArray = {0};
    group->InitializeRoomElement();
    // With nobody to wait for, the room clears when the first batch would have come, after about 2
    // s.
    steps(105);
    EXPECT_EQ(clears, 1);

    map->m_config.mapMonsterIDList = {9999};
    // One weight for the one id, so the two lists keep the same length.
    map->m_config.monsterWeight = {{10, 10}};
    map->m_config.monsterCountArray = {2};
    group->InitializeRoomElement();
    steps(130);
    EXPECT_EQ(clears, 2) << "ids without avatars do not hold the room shut";
}

TEST_F(MonsterGroupTest, MonstersThatCannotBeMadeLetTheNextOnesComeAndTheRoomClear) {
    // Whatever the first batch's size, each id without an avatar brings the next ones on.
    const std::vector<std::pair<const char*, std::vector<int>>> cases = {
        {"none can be made", {9999, 9999, 9999, 9999, 9999, 9999}},
        {"some can be made", {9999, 2001, 9999, 9999, 2002, 9999}},
    };
    for (const auto& [name, list] : cases) {
        // clears runs on over both cases, so each is measured against its own start.
        const int before = clears;
        map->m_config.monsterCountArray = {static_cast<int>(list.size())};
        group->InitializeRoomElement();
        // Replaces the drawn list with a fixed order. monsterCountArray was set to the same length
        // first, so the group's total still fits it.
        group->waveMonsterList = list;
        steps(105);
        // The limit of 20 rounds makes a group that gets stuck fail the checks below instead of
        // looping forever.
        for (int round = 0; round < 20 && clears == before; ++round) {
            steps(30);
            for (Avatar* victim : alive()) {
                EventInfos infos{victim};
                group->OpenMonsterDead(infos);
                victim->curState = SceneObjectState::needRemove;
            }
        }
        EXPECT_EQ(clears, before + 1) << name;
        EXPECT_EQ(group->monsterIndex + 1, static_cast<int>(list.size())) << name << ": every monster was begun";
        // Ids without an avatar count as dead too: in the second case four of them and the two
        // killed make six.
        EXPECT_EQ(group->deadMonsterCount, static_cast<int>(list.size())) << name;
    }
}

TEST_F(MonsterGroupTest, DropsFollowTheGroupsSeededSource) {
    Avatar* victim = addAvatar(manager, Camp::Enemy, {3.f, 0.f, 3.f}, "Victim").get();
    auto run = [&](uint64_t seed, int deaths) {
        // A total far above the number of deaths keeps the room from clearing while drops are
        // counted.
        group->totalMonsterCount = 100000;
        group->waveMonsterList.clear();
        group->rng.seed(seed);
        std::string outcome;
        for (int i = 0; i < deaths; ++i) {
            const int coins = pickups("Pickup_GoldCoin"), packs = pickups("Pickup_HpPackage");
            EventInfos infos{victim};
            group->OpenMonsterDead(infos);
            // One letter per death, found by comparing the counts before and after: c for a coin,
            // h for a health pack, - for neither.
            outcome += pickups("Pickup_GoldCoin") > coins ? 'c' : pickups("Pickup_HpPackage") > packs ? 'h' : '-';
        }
        return outcome;
    };
    const std::string full = run(7, 200);
    EXPECT_EQ(full.find('h'), std::string::npos) << "no health at full health";
    const auto coins = std::count(full.begin(), full.end(), 'c');
    // The bounds lie evenly around 100 of 200 deaths, a coin about every second time.
    EXPECT_GT(coins, 70);
    EXPECT_LT(coins, 130);
    EXPECT_EQ(run(7, 200), full) << "the same seed, the same drops";

    // Takes away nine tenths of the player's health so that packs may drop.
    player->m_property->ChangeHp(-0.9f * static_cast<float>(player->m_property->MaxHp));
    const std::string hurt = run(7, 200);
    EXPECT_EQ(std::count(hurt.begin(), hurt.end(), 'c'), coins) << "health packs come only where no coin does";
    EXPECT_GT(std::count(hurt.begin(), hurt.end(), 'h'), 40);

    // A coin is worth goldCoinRange x .. y - 1 and pays it when picked up.
    for (auto& o : manager->m_battle->m_sceneObjectBuffer)
        if (auto* item = dynamic_cast<InteractiveEffectItem*>(o))
            if (item->m_go && item->m_go->name().ends_with("Pickup_GoldCoin")) {
                // The first runtime info of a coin is its worth; the pick-up callback gets the
                // same infos.
                const int* value = GetInfo<int>(item->runtimeInfo, 0);
                ASSERT_TRUE(value);
                EXPECT_GE(*value, 5);
                EXPECT_LE(*value, 8);
                EXPECT_TRUE(item->ifFlyToPlayer);
                const int before = PlayerInfoManager::Instance().goldCoin();
                item->OnInteractiveCallBack(item->runtimeInfo);
                EXPECT_EQ(PlayerInfoManager::Instance().goldCoin() - before, *value);
                break;
            }
}

TEST_F(MonsterGroupTest, AtMostTwoWeaponsAndTheSourceIsReseededFromTheFrame) {
    GlobalValuePropertyConfig::config().monsterDropWeapon = 1.f;
    Avatar* victim = addAvatar(manager, Camp::Enemy, {3.f, 0.f, 3.f}, "Victim").get();
    group->totalMonsterCount = 100;
    steps(3);
    for (int i = 0; i < 5; ++i) {
        EventInfos infos{victim};
        group->OpenMonsterDead(infos);
        if (i < 2) {
            eng::Random expected(static_cast<uint64_t>(BattleTool::Instance().currentFrame));
            // Draws from a copy, so that looking at the next value does not move the group's own
            // source on.
            eng::Random copy = group->rng;
            EXPECT_EQ(copy.value(), expected.value()) << "reseeded after drop " << i;
        }
        // Moves currentFrame on, so the next reseed starts from another number.
        steps(1);
    }
    // Five deaths with the weapon setting at 1 still leave two weapons.
    EXPECT_EQ(group->curDropWeaponCount, 2);
}
