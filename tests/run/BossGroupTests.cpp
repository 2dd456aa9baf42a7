/*
 * Tests the boss group from its parts up to a whole fight. The static helpers and the threshold
 * stepping are checked on plain numbers, without a room. The last test then builds a boss room by
 * hand, lets the group bring the boss and its waves, lowers the boss's hit points past the
 * threshold and reports its death. Battle steps must pass between these stages, as monsters appear
 * only while the battle runs.
 */
#include "combat/avatar/AvatarProperty.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "run/RoomFixture.h"
#include "run/room/RougeRoomElement_BossGroup.h"

namespace {
class BossGroupTest : public RoomFixture {};

// Rounds to three decimals, so that a quotient can be compared with a short literal: 2/3 becomes
// 667 / 1000, the same float as 0.667f.
std::vector<float> rounded(std::vector<float> v) {
    for (float& x : v) x = std::round(x * 1000.f) / 1000.f;
    return v;
}
} // namespace

TEST_F(BossGroupTest, ThresholdsSplitTheBossesHitPointsByTheWaves) {
    // The first wave needs no threshold, so n waves give n - 1 of them, in falling order: 2/3 and
    // 1/3 for three waves.
    EXPECT_TRUE(RougeRoomElement_BossGroup::WaveThresholds(1).empty());
    EXPECT_EQ(rounded(RougeRoomElement_BossGroup::WaveThresholds(3)), (std::vector<float>{0.667f, 0.333f}));
    EXPECT_EQ(rounded(RougeRoomElement_BossGroup::WaveThresholds(5)), (std::vector<float>{0.8f, 0.6f, 0.4f, 0.2f}));
}

// The thresholds are 0.8, 0.6, 0.4 and 0.2, and -1 means that no wave is sent. In the second case
// 0.1 lies below all four but sends only wave 1; each lower value then sends one more until none
// is left. In the third, 0.5 sends wave 1 and passes 0.6 as well, but wave 2 waits for a value
// under 0.5: 0.55 sends nothing, 0.45 does.
TEST_F(BossGroupTest, EachNewLowSendsAtMostOneWaveSkippedOnesFollow) {
    struct Case {
        const char* what;
        std::vector<float> hits;
        std::vector<int> waves;
    };
    const Case cases[] = {
        {"one step at a time", {0.9f, 0.79f, 0.7f, 0.59f, 0.3f, 0.1f}, {-1, 1, -1, 2, 3, 4}},
        {"full to 10 %, then small hits", {0.1f, 0.09f, 0.08f, 0.07f, 0.06f}, {1, 2, 3, 4, -1}},
        {"healing does not send again", {0.5f, 0.9f, 0.55f, 0.45f}, {1, -1, -1, 2}},
        {"the killing blow counts", {0.85f, 0.f}, {-1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RougeRoomElement_BossGroup group;
        group.waveProcess = RougeRoomElement_BossGroup::WaveThresholds(5);
        std::vector<int> sent;
        for (float h : c.hits) sent.push_back(group.StepThresholds(h));
        EXPECT_EQ(sent, c.waves);
    }
}

// The time is rounded to whole milliseconds before it is split, so a carry reaches the seconds and
// minutes: 59.9996 s is 60000 ms and reads 1:00.000, not 0:60.000.
TEST_F(BossGroupTest, FightTimeText) {
    const std::pair<float, const char*> cases[] = {
        {75.25f, "1:15.250"}, {61.9996f, "1:02.000"}, {0.f, "0:00.000"}, {59.9996f, "1:00.000"}, {600.02f, "10:00.020"},
    };
    for (auto [s, text] : cases) EXPECT_EQ(RougeRoomElement_BossGroup::FormatSeconds(s), text) << s;
}

TEST_F(BossGroupTest, OfTwoBossesTheFirstIsAlwaysDrawn) {
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(RougeRoomElement_BossGroup::DrawBossIndex(2), 0);
        EXPECT_EQ(RougeRoomElement_BossGroup::DrawBossIndex(1), 0);
    }
}

TEST_F(BossGroupTest, TheBossBringsItsWavesAndItsDeathClearsTheRoomAndKeepsTheTime) {
    GameAvatarValueConfig::instance().LoadTable();
    map->m_config.bossList = {3001};
    // The hyphen parts the waves and the plus joins monsters within one: wave 0 is 2001 and 2002,
    // wave 1 is 2003. Two waves leave a single threshold, at half the hit points.
    map->m_config.bossRoomMonsterIDList = "2001+2002-2003";
    makePlayer({0.f, 0.f, -8.f});
    RougeLikeRoom* room = makeRoom("Boss", 2);
    room->object()->setActive(true);
    map->bossRoom = room;
    eng::Object* go = eng::Object::create("BossGroup", room->object());
    go->transform().setPosition({0.f, 0.f, 5.f});
    std::vector<std::string> spotNames{"Spot0", "Spot1", "Spot2"};
    auto* group = go->addComponent<RougeRoomElement_BossGroup>();
    for (int i = 0; i < 3; ++i) {
        eng::Object* spot = eng::Object::create(spotNames[static_cast<size_t>(i)], go);
        spot->transform().setLocalPosition({-3.f + 3.f * static_cast<float>(i), 0.f, 2.f});
        group->runtimeMonsterPos.emplace_back(spot);
    }
    group->m_room = room;
    std::vector<glm::vec3> clears;
    room->m_eventGroup.AddEvent(RougeLikeRoomEvent::RoomClear, EventCallBack([&](EventInfos& infos) {
        if (const glm::vec3* p = GetInfo<glm::vec3>(infos, 0)) clears.push_back(*p);
    }));
    int kills = 0;
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::killBoss, EventCallBack([&](EventInfos&) { ++kills; }));

    group->InitializeRoomElement();
    EXPECT_EQ(group->waveProcess.size(), 1u);
    steps(30);
    Avatar* boss = group->m_boss.get();
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->m_property->m_AvatarType, AvatarType::boss);
    EXPECT_LT(glm::distance(boss->position(), glm::vec3(0.f, 0.f, 5.f)), 0.5f) << "in the middle of the area";
    steps(30);
    ASSERT_EQ(group->avaliableMonster.size(), 3u) << "the boss and wave 0";

    // From full, this leaves 40 %, below the threshold of 0.5. The next blow leaves 30 %, a new
    // low with no threshold left to pass.
    boss->m_property->ChangeHp(-0.6f * static_cast<float>(boss->m_property->MaxHp));
    steps(30);
    EXPECT_EQ(group->avaliableMonster.size(), 4u) << "wave 1 at half";
    boss->m_property->ChangeHp(-0.1f * static_cast<float>(boss->m_property->MaxHp));
    steps(30);
    EXPECT_EQ(group->avaliableMonster.size(), 4u) << "no more waves";

    // Read before the death is reported and with no step in between, so the group's own end frame
    // must give the same length.
    const int fought = BattleTool::Instance().currentFrame - group->beginFrame;
    EventInfos infos{boss};
    group->OpenMonsterDead(infos);
    for (auto& a : group->avaliableMonster)
        if (a) {
            // The boss's death takes the rest of its group along; references that are already
            // empty are skipped.
            EXPECT_EQ(a->m_property->Hp, 0.f);
        }
    // The event carries the place where the group stands, (0, 0, 5).
    EXPECT_EQ(clears, std::vector<glm::vec3>{glm::vec3(0.f, 0.f, 5.f)});
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(group->endFrame - group->beginFrame, fought);
    // The record is text in which the fight's length is counted in battle frames, not in seconds.
    EXPECT_NE(PlayerInfoManager::Instance().m_PlayerInfo.bestBossKillRecord.find("1001-" + std::to_string(fought)),
              std::string::npos);
}
